#ifndef TRELLIMOND_API_LAYERS_RETRANSMISSION_POLICY_CODE_H_
#define TRELLIMOND_API_LAYERS_RETRANSMISSION_POLICY_CODE_H_

// How both DHCP clients send and read their retransmission policy: as the
// codes 110 (RfcSuggested) and 120 (FixedTiming). 100 stands for Unknown and
// is only ever read.
//
// Thread-safety: keeps no state; any thread.

#include <cstdint>

#include "api/base/enumerations.h"

namespace API {

class RetransmissionPolicyCode {
 public:
  // The code of `policy`. Throws PrivateExceptions::InvalidArgumentException
  // "Unknown policy cannot be set" for Unknown and "Unknown policy!" for a
  // number that is no policy, before anything is sent.
  static int32_t Of(RetransmissionPolicy policy);

  // The policy of `code`: 110 RfcSuggested, 120 FixedTiming, any other code
  // Unknown (without an error).
  static RetransmissionPolicy PolicyOf(int32_t code);
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_RETRANSMISSION_POLICY_CODE_H_
