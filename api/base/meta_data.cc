#include "api/base/meta_data.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace API {

MetaData::MetaData(MetaData* parent, std::string name) : parent_(parent), name_(std::move(name)) {
  if (parent_ != nullptr) parent_->RegisterChild(this);
}

MetaData::~MetaData() noexcept(false) {
  // A child that outlives its parent (one a script made and owns) must not
  // reach back into freed memory when it goes.
  for (MetaData* child : children_) child->parent_ = nullptr;
  if (parent_ != nullptr) parent_->UnregisterChild(this);
}

void MetaData::MetaAttributeSet(const std::string& name, AttributeGetter getter) {
  attributes_[name] = std::move(getter);
}

void MetaData::MetaChildListLeave() {
  if (parent_ != nullptr) parent_->UnregisterChild(this);
}

void MetaData::MetaParentForget() {
  MetaChildListLeave();
  parent_ = nullptr;
}

void MetaData::RegisterChild(MetaData* child) {
  if (std::find(children_.begin(), children_.end(), child) != children_.end()) {
    throw std::runtime_error("RegisterChild: object already registered.");
  }
  children_.push_back(child);
}

void MetaData::UnregisterChild(const MetaData* child) {
  const auto found = std::find(children_.begin(), children_.end(), child);
  if (found != children_.end()) children_.erase(found);
}

}  // namespace API
