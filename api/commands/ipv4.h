#ifndef TRELLIMOND_API_COMMANDS_IPV4_H_
#define TRELLIMOND_API_COMMANDS_IPV4_H_

// Remote commands of a port's IPv4 layer.
//   AddIPv4Protocol  [port id] -> the layer's id (it lives as long as the port
//                                 on the server: there is no destroy command)

#include "rpc/command_name.h"

QUORVANE_COMMAND(IPv4, AddIPv4Protocol)

#endif  // TRELLIMOND_API_COMMANDS_IPV4_H_
