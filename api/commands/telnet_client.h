#ifndef TRELLIMOND_API_COMMANDS_TELNET_CLIENT_H_
#define TRELLIMOND_API_COMMANDS_TELNET_CLIENT_H_

// Remote commands of a Telnet client.
//   Create   [port id]   -> the client's id
//   Destroy  [client id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Telnet::Client, Create)
QUORVANE_COMMAND(Telnet::Client, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_TELNET_CLIENT_H_
