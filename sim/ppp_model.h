#ifndef TRELLIMOND_SIM_PPP_MODEL_H_
#define TRELLIMOND_SIM_PPP_MODEL_H_

// The PPP object of a PPPoE client as the server keeps it: the credentials
// of PAP and CHAP, the address that IPCP proposes, and whether IPCP and
// IPv6CP are administratively open (both are, until closed). The access
// concentrator asks for CHAP when a secret is set, else for PAP when both
// PAP values are, and else for no authentication.
//
// Thread-safety: a value type.

#include <optional>
#include <string>

#include "rpc/remote_id.h"
#include "sim/ip_addresses.h"

namespace sim {

struct PppModel {
  // The longest peer id, password or secret: PAP carries each behind a
  // one-byte length.
  static constexpr size_t kMaximumCredentialLength = 255;

  Quorvane::RPC::RemoteId pppoeClient;
  std::optional<std::string> papPeerId;
  std::optional<std::string> papPassword;
  std::optional<std::string> chapSecret;
  ip_addresses::Ipv4 proposedAddress = 0;  // 0.0.0.0: the peer provides one
  bool ipcpOpen = true;
  bool ipv6cpOpen = true;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PPP_MODEL_H_
