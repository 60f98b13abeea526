#ifndef TRELLIMOND_API_COMMANDS_PPPOE_CLIENT_H_
#define TRELLIMOND_API_COMMANDS_PPPOE_CLIENT_H_

// Remote commands of a PPPoE client. Each but Create takes the client's
// RemoteId first.
//   Create          [port id] -> the client's id (the client lives as long as
//                                the port on the server: there is no destroy
//                                command)
//   SetServiceName  [id, STRING name] -> nothing
//   Start           [id] -> INT32 PPPoE session id, once the session, PPP and
//                           its protocols are up
//   Terminate       [id] -> nothing
//   GetStatus       [id] -> INT32 status 0 to 4 (the values of Status)

#include "rpc/command_name.h"

QUORVANE_COMMAND(PPPoE::Client, Create)
QUORVANE_COMMAND(PPPoE::Client, SetServiceName)
QUORVANE_COMMAND(PPPoE::Client, Start)
QUORVANE_COMMAND(PPPoE::Client, Terminate)
QUORVANE_COMMAND(PPPoE::Client, GetStatus)

#endif  // TRELLIMOND_API_COMMANDS_PPPOE_CLIENT_H_
