/*
 * Converts retransmission policies to and from their server codes. Writing rejects Unknown, while
 * reading maps any other code to Unknown.
 */
#include "api/layers/retransmission_policy_code.h"

#include "api/base/private_exceptions.h"

namespace API {

namespace {

constexpr int32_t kRfcSuggested = 110;
constexpr int32_t kFixedTiming = 120;

}  // namespace

int32_t RetransmissionPolicyCode::Of(RetransmissionPolicy policy) {
  switch (policy) {
    case RetransmissionPolicy_RfcSuggested:
      return kRfcSuggested;
    case RetransmissionPolicy_FixedTiming:
      return kFixedTiming;
    case RetransmissionPolicy_Unknown:
      throw PrivateExceptions::InvalidArgumentException("Unknown policy cannot be set");
  }
  // Reached only for a value outside the enumerators, for example an integer cast to the enum,
  // since every listed case returns or throws.
  throw PrivateExceptions::InvalidArgumentException("Unknown policy!");
}

RetransmissionPolicy RetransmissionPolicyCode::PolicyOf(int32_t code) {
  switch (code) {
    case kRfcSuggested:
      return RetransmissionPolicy_RfcSuggested;
    case kFixedTiming:
      return RetransmissionPolicy_FixedTiming;
    default:
      return RetransmissionPolicy_Unknown;
  }
}

}  // namespace API
