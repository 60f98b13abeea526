#ifndef TRELLIMOND_API_COMMANDS_HTTP_SERVER_H_
#define TRELLIMOND_API_COMMANDS_HTTP_SERVER_H_

// Remote commands of an HTTP server.
//   Create   [port id]   -> the server's id
//   Destroy  [server id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(HTTP::Server, Create)
QUORVANE_COMMAND(HTTP::Server, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_HTTP_SERVER_H_
