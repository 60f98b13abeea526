#ifndef TRELLIMOND_API_BASE_CAPABILITY_H_
#define TRELLIMOND_API_BASE_CAPABILITY_H_

// One feature that a server supports for a port (or a device), as scripts
// see it: name, description, the version that introduced it, and its typed
// value as a CapabilityValue child. Built locally from a capability record
// that its creator keeps; it stands for no remote object and sends no
// command. Its object name is "Capability".
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/capability_value.h"
#include "api/base/child_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/capability.h"

namespace API {
class Capability;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Capability, "class API::Capability")

namespace API {

class Capability : public AbstractObject, public proxy::Proxiable<Capability> {
  TRELLIMOND_OBJECT_TYPE(Capability)

 public:
  // A capability of `parent` for `record`, which stays owned by the creator
  // and must outlive this object. The value child (type Boolean, Integer or
  // String with the record's value) is created and initialised here.
  Capability(MetaData* parent, const Quorvane::Communication::Capability<bool>& record);
  Capability(MetaData* parent, const Quorvane::Communication::Capability<int64_t>& record);
  Capability(MetaData* parent, const Quorvane::Communication::Capability<std::string>& record);
  ~Capability() noexcept(false) override;

  // The name of the record's id in the capability name table ("IPv4",
  // "Unknown" for id 0), or "UNKNOWN" for an id outside the table.
  std::string NameGet() const;
  // The record's description.
  std::string CapabilityDescriptionGet() const;
  // The record's version-added text ("2.0.0").
  std::string VersionAddedGet() const;
  // The value child (borrowed). Throws std::runtime_error
  // "API::CapabilityValue: value not set." once the value has been released
  // (only while the capability is being finalised).
  CapabilityValue* ValueGet() const;

 protected:
  // Registers "Name", "Description" and "Version Added"; returns true.
  bool Initialize() override;
  // Releases the value child, which is finalised and deleted; returns true.
  bool Finalize() override;

 private:
  const Quorvane::Communication::BaseCapability* record_;
  ChildObject<CapabilityValue> value_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_CAPABILITY_H_
