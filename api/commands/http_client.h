#ifndef TRELLIMOND_API_COMMANDS_HTTP_CLIENT_H_
#define TRELLIMOND_API_COMMANDS_HTTP_CLIENT_H_

// Remote commands of an HTTP client.
//   Create                      [port id]   -> the client's id
//   CreatePageRequestSchedule   [client id] -> the id of a new page-request
//                                              schedule (a Schedule)
//   Destroy                     [client id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(HTTP::Client, Create)
QUORVANE_COMMAND(HTTP::Client, CreatePageRequestSchedule)
QUORVANE_COMMAND(HTTP::Client, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_HTTP_CLIENT_H_
