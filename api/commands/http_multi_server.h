#ifndef TRELLIMOND_API_COMMANDS_HTTP_MULTI_SERVER_H_
#define TRELLIMOND_API_COMMANDS_HTTP_MULTI_SERVER_H_

// Remote commands of an HTTP multi-server.
//   Create   [port id]   -> the multi-server's id
//   Destroy  [its id]    -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(HTTP::MultiServer, Create)
QUORVANE_COMMAND(HTTP::MultiServer, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_HTTP_MULTI_SERVER_H_
