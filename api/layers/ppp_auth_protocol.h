#ifndef TRELLIMOND_API_LAYERS_PPP_AUTH_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_PPP_AUTH_PROTOCOL_H_

// Abstract base of the authentication protocols of a PPP object (PAP and
// CHAP): client-side objects whose commands go to the PPP object.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class PPPAuthProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PPPAuthProtocol, "class API::PPPAuthProtocol")

namespace API {

/// Base of the authentication protocols of a PPP layer, PAPProtocol and
/// CHAPProtocol, which the PPP object creates and owns.
class PPPAuthProtocol : public AbstractObject {
 protected:
  using AbstractObject::AbstractObject;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PPP_AUTH_PROTOCOL_H_
