#ifndef TRELLIMOND_SIM_ECHO_SESSION_MODEL_H_
#define TRELLIMOND_SIM_ECHO_SESSION_MODEL_H_

// One ICMP or ICMPv6 echo session of a modelled server: its settings and
// the echo requests it sent, counted in closed form on the model's clock.
//
// Requests go out in bursts: a single request ("SendEchoRequest") is a
// burst of one, a loop ("StartEchoLoop") a burst of `loop count` requests
// `loop interval` apart, the first at once. Whether a burst's requests are
// answered, and after which round trip, is fixed when it starts (the caller
// resolves the destination on the switch then). A request with an answer
// counts as a received reply once its round trip has passed; one without
// counts as lost once kReplyTimeout has passed. So every count at any time
// is a few divisions per burst, whatever the rate.
//
// Bounded state: bursts whose every request is settled fold into totals;
// single requests of the same instant and destination share one burst; at
// most kMaximumBursts stay open (NotAllowed beyond).
//
// Thread-safety: a value type.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rpc/remote_id.h"

namespace sim {

class EchoSessionModel {
 public:
  // ns after which a request without answer counts as lost.
  static constexpr int64_t kReplyTimeout = 1000000000;
  static constexpr size_t kMaximumBursts = 1024;

  // The counts a session reports, and the round trips of its replies (ns;
  // all 0 without replies).
  struct Counts {
    int64_t rxRequests = 0;
    int64_t rxReplies = 0;
    int64_t txRequests = 0;
    int64_t txReplies = 0;
    int64_t lost = 0;
    int64_t roundTripMinimum = 0;
    int64_t roundTripMaximum = 0;
    int64_t roundTripTotal = 0;  // of every reply (at most INT64_MAX); the average is total / rxReplies
  };

  struct Settings {
    int32_t dataSize = 56;
    int32_t hopLimit = 64;
    int32_t trafficClass = 0;
    int64_t interval = 1000000000;
    int64_t count = 1;
    std::string destination;  // canonical text; empty until set
  };

  EchoSessionModel(Quorvane::RPC::RemoteId port, int32_t identifier)
      : port_(std::move(port)), identifier_(identifier) {}

  const Quorvane::RPC::RemoteId& port() const { return port_; }
  int32_t identifier() const { return identifier_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  bool looping(int64_t now) const;

  // One request at `now`; `round_trip` none when nothing answers.
  void send(int64_t now, std::optional<int64_t> round_trip);
  // A loop of the settings' count and interval from `now`; a running loop
  // stops first.
  void startLoop(int64_t now, std::optional<int64_t> round_trip);
  // Ends the loop at `now`: the requests sent until then stay.
  void stopLoop(int64_t now);
  // Counts from zero again at `now`; requests under way still settle.
  void clear(int64_t now);

  Counts counts(int64_t now) const;

 private:
  struct Burst {
    int64_t start;
    int64_t interval;
    int64_t count;
    std::optional<int64_t> roundTrip;
    bool loop;
    Counts skipped;  // what it had counted when the counts were cleared
  };

  static int64_t sentBy(const Burst& burst, int64_t time);
  static Counts countsOf(const Burst& burst, int64_t now);
  static bool settled(const Burst& burst, int64_t now);
  static void add(Counts& into, const Counts& more);
  // Folds settled bursts into the totals and checks the limit.
  void settle(int64_t now);

  Quorvane::RPC::RemoteId port_;
  int32_t identifier_;
  Settings settings_;
  Counts settled_;
  std::vector<Burst> bursts_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ECHO_SESSION_MODEL_H_
