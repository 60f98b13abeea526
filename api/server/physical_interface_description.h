#ifndef TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_DESCRIPTION_H_
#define TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_DESCRIPTION_H_

// What a server reports about one of its physical interfaces in its reply to
// "Server.GetInterfaces", one record per physical interface:
//   LIST[otherId, id, interface ids, STRING type, STRING linkStatus,
//        STRING macAddress, STRING vendorName, STRING productName, ...]
// where each id is a one-element INT64 or STRING node and the interface ids
// are one INT64 or STRING node holding all of them. Values after the eighth
// are ignored.
//
// Thread-safety: a value type; the readers keep no state.

#include <string>
#include <vector>

#include "rpc/client.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"

namespace API {

struct PhysicalInterfaceDescription {
  std::string productName;
  std::string vendorName;
  // As the server writes it; the server's identity of a physical interface
  // from one discovery to the next.
  std::string macAddress;
  std::string linkStatus;  // parsed with ParseLinkStatus
  std::string type;        // "trunk", "nontrunk" or "usb" for known kinds
  std::vector<Quorvane::RPC::RemoteId> interfaceIds;  // of its test interfaces
  Quorvane::RPC::RemoteId id;                          // of the physical interface
  Quorvane::RPC::RemoteId otherId;                     // kept, read by nothing
};

// The descriptions in a successful reply of "Server.GetInterfaces", in reply
// order. Throws what the reply check throws (remote errors through `client`'s
// translator, Client::BadResultCode), std::out_of_range "invalid vector
// subscript" for a record of fewer than eight values, std::bad_cast for a
// value of the wrong kind, and TechnicalError (server: `client`'s host) when a
// record's own id, or its interface ids, are of another kind than INT64 or
// STRING (an INT32 node without elements stands for no interface ids).
std::vector<PhysicalInterfaceDescription> CheckReplyPhysicalInterfaceDescriptions(const Quorvane::RPC::Client& client,
                                                                                  const std::string& payload);

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_PHYSICAL_INTERFACE_DESCRIPTION_H_
