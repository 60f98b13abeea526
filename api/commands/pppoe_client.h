#ifndef TRELLIMOND_API_COMMANDS_PPPOE_CLIENT_H_
#define TRELLIMOND_API_COMMANDS_PPPOE_CLIENT_H_

// Remote commands of a PPPoE client.
//   Create  [port id] -> the client's id (the client lives as long as the port
//                        on the server: there is no destroy command)

#include "rpc/command_name.h"

QUORVANE_COMMAND(PPPoE::Client, Create)

#endif  // TRELLIMOND_API_COMMANDS_PPPOE_CLIENT_H_
