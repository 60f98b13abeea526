#ifndef TRELLIMOND_API_COMMANDS_HTTP_MULTI_CLIENT_H_
#define TRELLIMOND_API_COMMANDS_HTTP_MULTI_CLIENT_H_

// Remote commands of an HTTP multi-client.
//   Create   [port id]   -> the multi-client's id
//   Destroy  [its id]    -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(HTTP::MultiClient, Create)
QUORVANE_COMMAND(HTTP::MultiClient, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_HTTP_MULTI_CLIENT_H_
