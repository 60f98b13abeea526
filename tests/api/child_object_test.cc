/*
 * Tests the child-object holder. CreateChild builds a Sample under a parent, runs its initialize
 * hook, and stores it either in a vector of holders or in a single holder. RemoveChild,
 * ReleaseChildren and reset then finalize and delete it. Steps counts each hook call, so the tests
 * can tell whether finalize and delete ran, how often and in what order. Log records are read
 * through LogCapture and begin with the holder's qualified type name. The finalize tests check
 * that an exception thrown from finalize or from the destructor is logged at a level chosen by its
 * kind and never escapes the removal.
 */
#include "api/base/child_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/counted_instance.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_object.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::LogCapture;

// Qualified name of the holder type; finalize records start with it, so "Finalizing " + kHolder is
// the expected progress line.
constexpr char kHolder[] = "API::ChildObject<class API::Sample>";

// Counts the life-cycle steps of the samples it makes.
struct Steps {
  int initialized = 0;
  int finalized = 0;
  int destroyed = 0;
  // Names given to Hooks, appended as each sample is finalized, so tests can compare the finalize
  // order.
  std::vector<std::string> finalize_order;

  // The callbacks capture this Steps, so it must outlive every sample made with them; each test
  // declares it before the parent and the holders.
  Sample::Hooks Hooks(const std::string& name = "") {
    Sample::Hooks hooks = Sample::OnFinalizeAndDestroy(
        [this, name] {
          ++finalized;
          finalize_order.push_back(name);
        },
        [this] { ++destroyed; });
    // Initialize is set after the finalize and delete hooks, so a caller can still replace it, as
    // the failing-initialise tests do.
    hooks.initialize = [this](Sample&) { ++initialized; };
    return hooks;
  }
};

TEST(ChildObjectTypeName, HolderNameComposesTheChildsRunTimeForm) {
  // The run-time form keeps "class " before every type name; the qualified form drops only the
  // leading one, giving kHolder, while the inner "class API::Sample" stays.
  EXPECT_STREQ(Detail::TypeName<ChildObject<Sample>>::kRunTime, "class API::ChildObject<class API::Sample>");
  EXPECT_EQ(Detail::QualifiedTypeName<ChildObject<Sample>>(), kHolder);
}

TEST(ChildObjectCreation, CreatesInitialisesAndAppends) {
  Steps steps;
  Sample parent(nullptr, "Parent");
  std::vector<ChildObject<Sample>> list;
  // The returned pointer is the object now owned by the holder appended at the end of list.
  Sample* child = CreateChild<Sample>(list, &parent, "Child", steps.Hooks());

  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].get(), child);
  EXPECT_EQ(child->ParentGet(), &parent);
  EXPECT_EQ(steps.initialized, 1);
  EXPECT_EQ(steps.finalized, 0);
  // The child is released explicitly, and the test then sees exactly one finalize and one delete.
  ReleaseChildren(list);
  EXPECT_EQ(steps.finalized, 1);
  EXPECT_EQ(steps.destroyed, 1);
}

TEST(ChildObjectCreation, FailingInitialiseFinalisesDeletesAndRethrows) {
  LogCapture log(0);
  Steps steps;
  Sample parent(nullptr, "Parent");
  std::vector<ChildObject<Sample>> list;
  const size_t live_before = CountedInstance::LiveCountGet();
  Sample::Hooks hooks = steps.Hooks();
  // Replaces the counting initialize with one that throws, while finalize and delete still count
  // into steps.
  hooks.initialize = [](Sample&) { throw PrivateExceptions::InvalidConfig(std::string("setup")); };

  // CreateChild must finalize and delete the half-made child and then let the exception reach the
  // caller; catchAs returns the caught ConfigError, or nothing if none was thrown.
  const auto error = catchAs<ConfigError>([&] { CreateChild<Sample>(list, &parent, "Child", hooks); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getMessage(), "Invalid config: setup");
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(parent.MetaChildrenGet().empty());
  EXPECT_EQ(steps.finalized, 1);
  EXPECT_EQ(steps.destroyed, 1);
  // An unchanged live count shows the failed child was destroyed, not just left out of the list.
  EXPECT_EQ(CountedInstance::LiveCountGet(), live_before);
  EXPECT_EQ(log.texts(0, "Finalizing "), std::vector<std::string>{std::string("Finalizing ") + kHolder});
}

TEST(ChildObjectCreation, SingleSlotIsReplacedOnlyByAnInitialisedChild) {
  Steps old_steps, new_steps;
  Sample parent(nullptr, "Parent");
  ChildObject<Sample> slot;
  Sample* first = CreateChild<Sample>(slot, &parent, "First", old_steps.Hooks());

  Sample::Hooks failing = new_steps.Hooks();
  failing.initialize = [](Sample&) { throw std::runtime_error("no"); };
  // A failed replacement leaves the slot holding the first child, and that child's finalize has
  // not run.
  EXPECT_THROW(CreateChild<Sample>(slot, &parent, "Broken", failing), std::runtime_error);
  EXPECT_EQ(slot.get(), first);
  EXPECT_EQ(old_steps.finalized, 0);

  // Only a successful creation replaces the old child, which is then finalized and deleted.
  Sample* second = CreateChild<Sample>(slot, &parent, "Second", new_steps.Hooks());
  EXPECT_EQ(slot.get(), second);
  EXPECT_EQ(old_steps.finalized, 1);
  EXPECT_EQ(old_steps.destroyed, 1);
  slot.reset();
  EXPECT_TRUE(slot.empty());
  // The failing hooks were copied from new_steps, so the broken child's delete is counted there as
  // well.
  EXPECT_EQ(new_steps.destroyed, 2);  // the broken one and the second
}

TEST(ChildObjectRemoval, RemovesTheChildOnceAndKeepsTheOthersInOrder) {
  LogCapture log(0);
  Steps steps;
  Sample parent(nullptr, "Parent");
  std::vector<ChildObject<Sample>> list;
  Sample* a = CreateChild<Sample>(list, &parent, "A", steps.Hooks("A"));
  Sample* b = CreateChild<Sample>(list, &parent, "B", steps.Hooks("B"));
  Sample* c = CreateChild<Sample>(list, &parent, "C", steps.Hooks("C"));

  // Removing the middle child keeps A before C, both in the list and in the parent's child list.
  RemoveChild(list, b);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get(), a);
  EXPECT_EQ(list[1].get(), c);
  EXPECT_EQ(steps.finalize_order, std::vector<std::string>{"B"});
  EXPECT_EQ(steps.destroyed, 1);
  EXPECT_EQ(parent.MetaChildrenGet(), (std::vector<MetaData*>{a, c}));
  EXPECT_EQ(log.texts(0, "Finalizing "), std::vector<std::string>{std::string("Finalizing ") + kHolder});
  ReleaseChildren(list);
}

TEST(ChildObjectRemoval, ObjectNotInTheListIsIgnored) {
  Steps steps;
  Sample parent(nullptr, "Parent");
  std::vector<ChildObject<Sample>> list, other_list;
  CreateChild<Sample>(list, &parent, "Mine", steps.Hooks());
  Sample* foreign = CreateChild<Sample>(other_list, &parent, "Foreign", steps.Hooks());

  // A pointer held by another list and a null pointer both leave this list unchanged and finalize
  // nothing.
  RemoveChild(list, foreign);
  RemoveChild(list, static_cast<Sample*>(nullptr));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(steps.finalized, 0);
  ReleaseChildren(list);
  ReleaseChildren(other_list);
}

TEST(ChildObjectRemoval, ReleasingAllFinalisesFrontToBack) {
  Steps steps;
  Sample parent(nullptr, "Parent");
  std::vector<ChildObject<Sample>> list;
  for (const char* name : {"A", "B", "C"}) CreateChild<Sample>(list, &parent, name, steps.Hooks(name));
  ReleaseChildren(list);
  EXPECT_TRUE(list.empty());
  // ReleaseChildren finalizes from index 0 upward, which is the order of creation here.
  EXPECT_EQ(steps.finalize_order, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(ChildObjectGet, EmptyHolderNamesItsPointerType) {
  const ChildObject<Sample> empty;
  // get() on an empty holder throws, and the message names the holder's pointer type followed by
  // ": value not set."
  const auto error = catchAs<std::runtime_error>([&] { empty.get(); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "API::ChildObject<class API::Sample> *: value not set.");
}

TEST(ChildObjectGet, EmptyHolderMetBeforeTheMatchFailsTheRemoval) {
  Sample parent(nullptr, "Parent");
  // list(1) starts with one empty holder, so the new child sits at index 1.
  std::vector<ChildObject<Sample>> list(1);
  Sample* child = CreateChild<Sample>(list, &parent, "Child");
  // RemoveChild calls get() on each holder while searching, so the empty holder at index 0 throws
  // before the child is reached, and the list keeps both entries.
  EXPECT_THROW(RemoveChild(list, child), std::runtime_error);
  EXPECT_EQ(list.size(), 2u);
  ReleaseChildren(list);
}

TEST(ChildObjectFinalize, ErrorsAreLoggedAndSwallowedAndTheObjectIsDeleted) {
  struct Case {
    const char* what;
    std::function<void()> finalize;
    std::function<void()> destroy;
    int level;
    std::string record;  // after the holder's name
  };
  // Exceptions whose type and message can be shown are logged at level 2; unknown ones are logged
  // at level 3, and their record ends with a full stop.
  const Case cases[] = {
      {"standard error in finalize", [] { throw std::runtime_error("boom"); }, nullptr, 2,
       ": Caught std::runtime_error(boom) during finalize"},
      {"API error in finalize",
       [] { throw PrivateExceptions::NotImplemented(std::string("x")); }, nullptr, 2,
       ": Caught API::PrivateExceptions::NotImplemented(Not implemented: x) during finalize"},
      {"unknown error in finalize", [] { throw 1; }, nullptr, 3,
       ": Caught unknown exception during finalize."},
      {"standard error in destructor", nullptr, [] { throw std::logic_error("late"); }, 2,
       ": Caught std::logic_error(late) during delete"},
      {"unknown error in destructor", nullptr, [] { throw 2; }, 3, ": Caught unknown exception during delete."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log(0);
    Sample parent(nullptr, "Parent");
    std::vector<ChildObject<Sample>> list;
    // In each case one of the two callbacks is null, so only the other step throws.
    Sample* child = CreateChild<Sample>(list, &parent, "Child", Sample::OnFinalizeAndDestroy(c.finalize, c.destroy));
    const uint64_t id = child->InstanceIdGet();

    EXPECT_NO_THROW(RemoveChild(list, child));
    EXPECT_TRUE(list.empty());
    // IsAlive checks address and id together, so a later object at the same address would not
    // count as this child.
    EXPECT_FALSE(CountedInstance::IsAlive(child, id));
    EXPECT_TRUE(parent.MetaChildrenGet().empty());
    EXPECT_EQ(log.texts(c.level, kHolder), std::vector<std::string>{kHolder + c.record});
  }
}

TEST(ChildObjectFinalize, PointerNamedDeleterGuardsTheDeleteToo) {
  LogCapture log(0);
  Sample parent(nullptr, "Parent");
  std::vector<ChildObject<Sample>> list;
  // The kHolderPointer log name adds " *" to the holder name in every record, including the delete
  // error.
  Sample* child = CreateChild<Sample, ChildObjectLogName::kHolderPointer>(
      list, &parent, "Child", Sample::OnFinalizeAndDestroy(nullptr, [] { throw std::runtime_error("late"); }));
  const uint64_t id = child->InstanceIdGet();

  EXPECT_NO_THROW(RemoveChild(list, child));
  EXPECT_FALSE(CountedInstance::IsAlive(child, id));
  const std::string holder = std::string(kHolder) + " *";
  EXPECT_EQ(log.texts(0, "Finalizing "), std::vector<std::string>{"Finalizing " + holder});
  EXPECT_EQ(log.texts(2), std::vector<std::string>{holder + ": Caught std::runtime_error(late) during delete"});
}

TEST(ChildObjectFinalize, NothingIsLoggedBelowTheThreshold) {
  // With the capture at level 1, the test expects no level-0 record from finalizing the reset
  // child.
  LogCapture log(1);
  Sample parent(nullptr, "Parent");
  ChildObject<Sample> slot;
  CreateChild<Sample>(slot, &parent, "Child");
  slot.reset();
  EXPECT_TRUE(log.texts(0).empty());
}

TEST(ChildObjectFinalize, NullObjectIsIgnored) {
  LogCapture log(0);
  // Finalize is called with no object; a null pointer must produce no log entry at all.
  ChildObject<Sample>::Finalize(nullptr);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace API
