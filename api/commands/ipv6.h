#ifndef TRELLIMOND_API_COMMANDS_IPV6_H_
#define TRELLIMOND_API_COMMANDS_IPV6_H_

// Remote commands of a port's IPv6 layer.
//   AddIPv6Protocol  [port id] -> the layer's id (it lives as long as the port
//                                 on the server: there is no destroy command)

#include "rpc/command_name.h"

QUORVANE_COMMAND(IPv6, AddIPv6Protocol)

#endif  // TRELLIMOND_API_COMMANDS_IPV6_H_
