#include "api/base/abstract_object.h"

#include <sstream>
#include <vector>

#include "api/base/meta_data_plain_text_printer.h"

namespace API {

AbstractObject::AbstractObject(MetaData* parent, std::string name) : MetaData(parent, std::move(name)) {}

AbstractObject::~AbstractObject() noexcept(false) = default;

AbstractObject* AbstractObject::ParentGet() const { return dynamic_cast<AbstractObject*>(MetaParentGet()); }

void AbstractObject::RefreshImpl() {}

void AbstractObject::Refresh() {
  RefreshImpl();
  // A refresh may add children (new samples) or release some (replaced
  // views), so the walk runs over a copy and skips a child that has been
  // destroyed or has left this object meanwhile.
  struct Visit {
    AbstractObject* child;
    uint64_t id;
  };
  std::vector<Visit> visits;
  for (MetaData* child : MetaChildrenGet()) {
    if (auto* object = dynamic_cast<AbstractObject*>(child)) visits.push_back({object, object->InstanceIdGet()});
  }
  for (const Visit& visit : visits) {
    if (IsAlive(visit.child, visit.id) && visit.child->MetaParentGet() == this) visit.child->Refresh();
  }
}

std::string AbstractObject::DescriptionGet() {
  Refresh();
  std::ostringstream text;
  MetaDataPlainTextPrinter(this, 0).print(text);
  return text.str();
}

std::string AbstractObject::DescriptionGet(DescriptionFormat /*format*/) { return DescriptionGet(); }

}  // namespace API
