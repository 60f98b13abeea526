/*
 * Builds the tree object for a capability record it borrows, creating the value child at
 * construction and releasing it at finalisation. The getters read the record through `record_` on
 * each call.
 */
#include "api/base/capability.h"

namespace API {

namespace {
constexpr const char kObjectName[] = "Capability";
constexpr const char kUnknownName[] = "UNKNOWN";
}  // namespace

// Each overload passes `record.value` to the CapabilityValue constructor of the same type. reset()
// runs that child's Initialize before holding it, so an exception there makes this constructor
// fail.
Capability::Capability(MetaData* parent, const Quorvane::Communication::Capability<bool>& record)
    : AbstractObject(parent, kObjectName), record_(&record) {
  value_.reset(new CapabilityValue(this, record.value));
}

Capability::Capability(MetaData* parent, const Quorvane::Communication::Capability<int64_t>& record)
    : AbstractObject(parent, kObjectName), record_(&record) {
  value_.reset(new CapabilityValue(this, record.value));
}

Capability::Capability(MetaData* parent, const Quorvane::Communication::Capability<std::string>& record)
    : AbstractObject(parent, kObjectName), record_(&record) {
  value_.reset(new CapabilityValue(this, record.value));
}

// The value child goes with the holder member, while this object still
// stands as its parent.
Capability::~Capability() noexcept(false) = default;

std::string Capability::NameGet() const {
  const auto& names = Quorvane::Communication::capabilityNames();
  const auto found = names.find(record_->id);
  return found != names.end() ? found->second : kUnknownName;
}

std::string Capability::CapabilityDescriptionGet() const { return record_->description; }

std::string Capability::VersionAddedGet() const { return record_->versionAdded; }

CapabilityValue* Capability::ValueGet() const {
  // Checked here so that an empty holder reports CapabilityValue's own name rather than the
  // holder's text that get() would throw.
  if (value_.empty()) Detail::ThrowValueNotSet(Detail::QualifiedTypeName<CapabilityValue>());
  return value_.get();
}

bool Capability::Initialize() {
  AttributeRegister("Name", &Capability::NameGet);
  AttributeRegister("Description", &Capability::CapabilityDescriptionGet);
  AttributeRegister("Version Added", &Capability::VersionAddedGet);
  return true;
}

bool Capability::Finalize() {
  // After this, ValueGet throws, since the holder is empty.
  value_.reset();
  return true;
}

}  // namespace API
