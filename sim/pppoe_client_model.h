#ifndef TRELLIMOND_SIM_PPPOE_CLIENT_MODEL_H_
#define TRELLIMOND_SIM_PPPOE_CLIENT_MODEL_H_

// A PPPoE client of a port and its sessions with the access concentrator of
// the virtual switch, in closed form: a session is decided when it starts,
// and its state at any time follows. With round trip r:
//
//   start       PADI sent                        status Discovering
//   start + r   PADO received, PADR sent         status Requesting
//   start + 2r  PADS received: the session id    status SessionActive
//   start + 3r  PPP link (LCP) up
//   start + 4r  authenticated (PAP, CHAP or none)
//   start + 5r  network control protocols up: the start is answered
//
// A session fails (status Terminated from then on) when no concentrator
// answers (after the discovery timeout), when the concentrator does not
// offer the service name (its PADS says so, at start + 2r), or when it
// refuses the credentials (at start + 4r). Terminate ends a session at
// once; so does a start that fails.
//
// Thread-safety: a value type.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "rpc/remote_id.h"
#include "sim/ip_addresses.h"

namespace sim {

class PppoeClientModel {
 public:
  // The wire codes of the status.
  enum class Status { Initial = 0, Discovering = 1, Requesting = 2, SessionActive = 3, Terminated = 4 };
  enum class Failure { None, NoConcentrator, ServiceName, Authentication };

  // Round trips from the start until the start is answered.
  static constexpr int64_t kRoundTripsToLinkUp = 5;

  // What the link negotiates when it comes up.
  struct Negotiated {
    ip_addresses::Ipv4 local = 0;
    ip_addresses::Ipv4 remote = 0;
    ip_addresses::InterfaceId localId{};
    ip_addresses::InterfaceId remoteId{};
  };

  struct Plan {
    Failure failure = Failure::None;
    int32_t sessionId = 0;  // when the concentrator confirms the session
    Negotiated negotiated;
  };

  explicit PppoeClientModel(Quorvane::RPC::RemoteId port) : port_(std::move(port)) {}

  const Quorvane::RPC::RemoteId& port() const { return port_; }
  const std::string& serviceName() const { return service_name_; }
  void setServiceName(std::string name) { service_name_ = std::move(name); }
  const std::optional<Quorvane::RPC::RemoteId>& ppp() const { return ppp_; }
  void setPpp(std::optional<Quorvane::RPC::RemoteId> ppp) { ppp_ = std::move(ppp); }

  Status status(int64_t now) const;
  // The session is being set up at `now`.
  bool starting(int64_t now) const;
  // The link is up at `now`.
  bool up(int64_t now) const;
  // The session holds its id at `now` (confirmed and not ended).
  bool holdsSessionId(int64_t now) const;

  // Starts a session at `now` with round trip `round_trip` that goes as
  // `plan` says (`timeout`: when a discovery without answer gives up).
  // Returns its generation.
  uint64_t start(int64_t now, int64_t round_trip, int64_t timeout, Plan plan);
  // Ends the session at `now`; false when none was set up or up.
  bool terminate(int64_t now);

  uint64_t generation() const { return generation_; }
  // When the start of the current session is answered.
  int64_t answerTime() const { return answer_; }
  const Plan& plan() const { return plan_; }
  // Whether the session of `generation` was ended by Terminate or replaced.
  bool interrupted(uint64_t generation) const { return generation != generation_ || terminated_.has_value(); }
  // The values of the last session whose link came up by `now`.
  std::optional<Negotiated> lastNegotiated(int64_t now) const;

 private:
  // When the session ends (fails or is terminated); none while it lives.
  std::optional<int64_t> endTime() const;

  Quorvane::RPC::RemoteId port_;
  std::string service_name_;
  std::optional<Quorvane::RPC::RemoteId> ppp_;
  uint64_t generation_ = 0;
  int64_t start_ = 0;
  int64_t round_trip_ = 0;
  int64_t answer_ = 0;  // link up or failure
  Plan plan_;
  std::optional<int64_t> terminated_;
  std::optional<Negotiated> earlier_;  // of the last session before this one that came up
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PPPOE_CLIENT_MODEL_H_
