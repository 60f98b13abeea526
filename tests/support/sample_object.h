#ifndef TRELLIMOND_TESTS_SUPPORT_SAMPLE_OBJECT_H_
#define TRELLIMOND_TESTS_SUPPORT_SAMPLE_OBJECT_H_

// Tree objects for tests of the object model: each step of the life cycle
// runs an optional hook, so a test can count, order or fail the steps.

#include <functional>
#include <string>
#include <utility>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace API {
class Sample;
class OtherSample;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Sample, "class API::Sample")
TRELLIMOND_TYPE_NAME(API::OtherSample, "class API::OtherSample")

namespace API {

class Sample : public AbstractObject, public proxy::Proxiable<Sample> {
  TRELLIMOND_OBJECT_TYPE(Sample)

 public:
  struct Hooks {
    std::function<void(Sample&)> initialize;
    std::function<void()> finalize;
    std::function<void()> refresh;
    std::function<void()> destroy;  // runs in the destructor; may throw
  };
  static Hooks OnRefresh(std::function<void()> refresh) {
    Hooks hooks;
    hooks.refresh = std::move(refresh);
    return hooks;
  }
  static Hooks OnFinalizeAndDestroy(std::function<void()> finalize, std::function<void()> destroy) {
    Hooks hooks;
    hooks.finalize = std::move(finalize);
    hooks.destroy = std::move(destroy);
    return hooks;
  }

  explicit Sample(MetaData* parent, std::string name = "Sample", Hooks hooks = {})
      : AbstractObject(parent, std::move(name)), hooks_(std::move(hooks)) {}
  ~Sample() noexcept(false) override {
    if (hooks_.destroy) hooks_.destroy();
  }

  using AbstractObject::AttributeRegister;

  int Answer() const { return 42; }

 protected:
  bool Initialize() override {
    if (hooks_.initialize) hooks_.initialize(*this);
    return true;
  }
  bool Finalize() override {
    if (hooks_.finalize) hooks_.finalize();
    return true;
  }
  void RefreshImpl() override {
    if (hooks_.refresh) hooks_.refresh();
  }

 private:
  Hooks hooks_;
};

// A second class, to tell dynamic type names apart.
class OtherSample : public Sample {
  TRELLIMOND_OBJECT_TYPE(OtherSample)

 public:
  using Sample::Sample;
};

}  // namespace API

#endif  // TRELLIMOND_TESTS_SUPPORT_SAMPLE_OBJECT_H_
