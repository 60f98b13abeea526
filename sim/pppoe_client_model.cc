/*
 * Models a PPPoE client's attempt as times fixed at start(). answer_ is when the attempt ends, in
 * link up or failure, derived from the plan's failure kind and the round trip; terminated_ is when
 * it was ended by request. status, starting, up and holdsSessionId work out their answers from
 * those times and now, so nothing needs advancing. generation_ 0 means never started; each start
 * raises it and keeps the previous negotiated result in earlier_.
 */
#include "sim/pppoe_client_model.h"

#include <algorithm>

namespace sim {

namespace {

constexpr int64_t kRoundTripsToOffer = 1;
constexpr int64_t kRoundTripsToConfirmation = 2;
constexpr int64_t kRoundTripsToAuthentication = 4;

}  // namespace

std::optional<int64_t> PppoeClientModel::endTime() const {
  std::optional<int64_t> end = terminated_;
  // A failing plan ends at answer_, or at the termination time when that came first.
  if (plan_.failure != Failure::None) end = end ? std::min(*end, answer_) : answer_;
  return end;
}

PppoeClientModel::Status PppoeClientModel::status(int64_t now) const {
  if (generation_ == 0) return Status::Initial;
  const std::optional<int64_t> end = endTime();
  if (end && now >= *end) return Status::Terminated;
  // With no concentrator the client stays Discovering until its end, whatever the round trip.
  if (plan_.failure == Failure::NoConcentrator || now < start_ + kRoundTripsToOffer * round_trip_) {
    return Status::Discovering;
  }
  if (now < start_ + kRoundTripsToConfirmation * round_trip_) return Status::Requesting;
  return Status::SessionActive;
}

bool PppoeClientModel::starting(int64_t now) const {
  const std::optional<int64_t> end = endTime();
  return generation_ != 0 && now < answer_ && !(end && now >= *end);
}

bool PppoeClientModel::up(int64_t now) const {
  return generation_ != 0 && plan_.failure == Failure::None && now >= answer_ && !terminated_;
}

bool PppoeClientModel::holdsSessionId(int64_t now) const {
  const std::optional<int64_t> end = endTime();
  return generation_ != 0 && plan_.sessionId != 0 && !(end && now >= *end);
}

uint64_t PppoeClientModel::start(int64_t now, int64_t round_trip, int64_t timeout, Plan plan) {
  // Read before any field changes, so it reflects the attempt being replaced.
  earlier_ = lastNegotiated(now);
  ++generation_;
  start_ = now;
  round_trip_ = round_trip;
  plan_ = std::move(plan);
  terminated_.reset();
  switch (plan_.failure) {
    case Failure::NoConcentrator: answer_ = now + timeout; break;
    case Failure::ServiceName: answer_ = now + kRoundTripsToConfirmation * round_trip; break;
    // With a 10 ms round trip, an authentication failure ends the attempt 40 ms after start.
    case Failure::Authentication: answer_ = now + kRoundTripsToAuthentication * round_trip; break;
    case Failure::None: answer_ = now + kRoundTripsToLinkUp * round_trip; break;
  }
  return generation_;
}

bool PppoeClientModel::terminate(int64_t now) {
  const std::optional<int64_t> end = endTime();
  if (generation_ == 0 || (end && now >= *end)) return false;
  terminated_ = now;
  return true;
}

std::optional<PppoeClientModel::Negotiated> PppoeClientModel::lastNegotiated(int64_t now) const {
  const bool came_up = generation_ != 0 && plan_.failure == Failure::None && now >= answer_ &&
                       !(terminated_ && *terminated_ < answer_);
  if (came_up) return plan_.negotiated;
  return earlier_;
}

}  // namespace sim
