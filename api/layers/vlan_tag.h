#ifndef TRELLIMOND_API_LAYERS_VLAN_TAG_H_
#define TRELLIMOND_API_LAYERS_VLAN_TAG_H_

// One IEEE 802.1Q tag of a port's layer-2.5 stack. A tag has no remote
// object of its own: its commands go to the port's server with the port's
// RemoteId first. Servers that count a port's tags ("VLAN.GetCount") stack
// them, and the tag knows its position in the port's stack; on other servers
// the tag works without stacking and keeps its tag protocol id (0x8100 at
// first) in the library. Finalising a tag sends nothing: it stays configured
// on the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <optional>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer25_configuration.h"

namespace API {
class VLANTag;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::VLANTag, "class API::VLANTag")

namespace API {

/// One IEEE 802.1Q VLAN tag of a port's layer-2.5 stack.
/// TrellimondPort.Layer25VlanAdd creates it and Layer25VlanRemove removes it;
/// the port owns it and scripts borrow it.
class VLANTag : public Layer25Configuration, public proxy::Proxiable<VLANTag> {
  TRELLIMOND_OBJECT_TYPE(VLANTag)

 public:
  // The tag protocol id of a tag without stacking until it is changed (the
  // C-TAG type of IEEE 802.1ad).
  static constexpr int32_t kDefaultProtocolId = 0x8100;

  // Adds a tag to `port` (its parent) with "VLAN.AddVLANTag" [port id]; then,
  // when the server lists "VLAN.GetCount", asks it [port id] and takes the
  // count minus 1 as the tag's position. Throws what the commands throw;
  // nothing remains then on the client side. Only the port constructs tags
  // (TrellimondPort::Layer25VlanAdd).
  explicit VLANTag(TrellimondPort* port);
  ~VLANTag() override;

  // The tag's position in the port's stack on the server, 0 for the first
  // tag of the port; none when the server does not stack tags.
  std::optional<int32_t> StackPositionGet() const;

 protected:
  // Returns true; sends nothing.
  bool Initialize() override;
  // Releases the tag's local state; sends nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_VLAN_TAG_H_
