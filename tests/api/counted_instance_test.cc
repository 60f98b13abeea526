/*
 * Tests the instance registry. Each CountedInstance gets the next id, and IsAlive is true only for
 * a living object at that address with that id. LiveReference relies on this to return null once
 * its object is gone, even when a new object has taken its address. The leak report, written to
 * the error stream when the process exits, is checked in a forked child so the test process keeps
 * running.
 */
#include "api/base/counted_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/live_reference.h"
#include "tests/support/sample_object.h"

namespace API {
namespace {

TEST(CountedInstance, IdsAreSequentialAndLookupsMatchAddressAndId) {
  Sample first(nullptr, "First");
  Sample second(nullptr, "Second");
  EXPECT_EQ(second.InstanceIdGet(), first.InstanceIdGet() + 1);
  EXPECT_TRUE(CountedInstance::IsAlive(&first, first.InstanceIdGet()));
  EXPECT_FALSE(CountedInstance::IsAlive(&first, second.InstanceIdGet()));
  EXPECT_FALSE(CountedInstance::IsAlive(nullptr, first.InstanceIdGet()));
}

TEST(CountedInstance, DestroyedObjectIsNotAliveEvenWhenItsAddressIsReused) {
  // Placement new into one buffer makes the successor reuse the old address, which is the case the
  // id check must tell apart.
  alignas(Sample) unsigned char storage[sizeof(Sample)];
  auto* old_object = new (storage) Sample(nullptr, "Old");
  const uint64_t old_id = old_object->InstanceIdGet();
  old_object->~Sample();
  EXPECT_FALSE(CountedInstance::IsAlive(old_object, old_id));

  auto* new_object = new (storage) Sample(nullptr, "New");
  // Both objects have the same address, so the false result below comes from the id alone.
  ASSERT_EQ(static_cast<CountedInstance*>(new_object), static_cast<CountedInstance*>(old_object));
  EXPECT_FALSE(CountedInstance::IsAlive(old_object, old_id));
  EXPECT_TRUE(CountedInstance::IsAlive(new_object, new_object->InstanceIdGet()));
  new_object->~Sample();
}

TEST(LiveReference, YieldsTheObjectOnlyWhileItLives) {
  alignas(Sample) unsigned char storage[sizeof(Sample)];
  auto* referenced = new (storage) Sample(nullptr, "Referenced");
  const LiveReference<Sample> reference(referenced);
  EXPECT_EQ(reference.get(), referenced);

  referenced->~Sample();
  auto* successor = new (storage) Sample(nullptr, "Successor");
  EXPECT_EQ(reference.get(), nullptr);
  EXPECT_FALSE(reference.alive());
  // address() still returns the stored pointer even though get() refuses it.
  EXPECT_EQ(reference.address(), successor);
  EXPECT_EQ(LiveReference<Sample>().get(), nullptr);
  successor->~Sample();
}

// Runs `body` in a child process that then exits normally (running the
// destructors of statics, which write the leak report), and returns what
// the child wrote to its error stream.
std::string ErrorStreamOfExitingChild(const std::function<void()>& body) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  // Flushing before fork keeps buffered output from being written once by each process.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // The child's error stream goes into the pipe and its standard output is discarded, so only
    // the report is read back.
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[1]);
    const int null_output = open("/dev/null", O_WRONLY);
    dup2(null_output, STDOUT_FILENO);
    body();
    // std::exit runs the destructors of statics but does not unwind this stack frame.
    std::exit(0);
  }
  // The parent closes its write end, so read returns 0 once the child has exited and closed its
  // own end.
  close(pipe_ends[1]);
  std::string written;
  char buffer[4096];
  ssize_t count;
  while ((count = read(pipe_ends[0], buffer, sizeof buffer)) > 0) written.append(buffer, static_cast<size_t>(count));
  close(pipe_ends[0]);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return written;
}

std::string AddressText(const CountedInstance* instance) {
  std::ostringstream text;
  text << static_cast<const void*>(instance);
  return text.str();
}

TEST(LeakReport, ListsObjectsLeftAtExitInAscendingAddressOrder) {
  // The child inherits every live object of this process, so any leftover object would appear in
  // the report too.
  ASSERT_EQ(CountedInstance::LiveCountGet(), 0u) << "the report would list objects of other tests";
  // These objects stay alive in the child, because std::exit never destroys the unique_ptrs there.
  const auto sample = std::make_unique<Sample>(nullptr, "Kept");
  const auto other = std::make_unique<OtherSample>(nullptr, "AlsoKept");
  struct Line {
    const CountedInstance* address;
    std::string type;
  };
  std::vector<Line> lines{{sample.get(), "API::Sample"}, {other.get(), "API::OtherSample"}};
  // The report lists objects by ascending address, so the expected lines are sorted the same way.
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.address < b.address; });
  std::string expected = "\n*** Leaks detected! ***\n";
  for (const Line& line : lines) expected += AddressText(line.address) + " " + line.type + "\n";
  expected += "\n";

  EXPECT_EQ(ErrorStreamOfExitingChild([] {}), expected);
}

TEST(LeakReport, WritesNothingWhenNoObjectIsLeft) {
  ASSERT_EQ(CountedInstance::LiveCountGet(), 0u);
  EXPECT_EQ(ErrorStreamOfExitingChild([] { Sample gone(nullptr, "Gone"); }), "");
}

TEST(LeakReport, TreeHeldByAFunctionLocalStaticIsReleasedBeforeTheReport) {
  ASSERT_EQ(CountedInstance::LiveCountGet(), 0u);
  const std::string written = ErrorStreamOfExitingChild([] {
    // As the root object is held: created on first use, destroyed at exit.
    static ChildObject<Sample> root_holder = [] {
      ChildObject<Sample> holder;
      holder.reset(new Sample(nullptr, "Root"));
      return holder;
    }();
    static std::vector<ChildObject<Sample>> children;
    CreateChild<Sample>(children, root_holder.get(), "Child");
  });
  EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace API
