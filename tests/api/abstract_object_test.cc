#include "api/base/abstract_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/capability.h"
#include "api/base/child_object.h"
#include "api/base/enumerations.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "api/base/units.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/remote_errors.h"
#include "sim/stand_in_server.h"
#include "tests/support/catch.h"
#include "tests/support/sample_object.h"

// Gives the Sample.GetCount command type that RemoteCounter's refresh performs.
QUORVANE_COMMAND(Sample, GetCount)

namespace API {
namespace {

using testing_support::catchAs;

TEST(AbstractObjectDescription, ObjectWithoutAttributesOrChildrenPrintsTwoLines) {
  Sample object(nullptr, "Lonely");
  // The default format gives the same text as plain text, and an object with nothing to list still
  // prints its opening and closing lines.
  EXPECT_EQ(object.DescriptionGet(), "Lonely: {\n}\n");
  EXPECT_EQ(object.DescriptionGet(DescriptionFormat_PlainText), "Lonely: {\n}\n");
}

TEST(AbstractObjectDescription, AttributesInByteOrderThenChildrenIndentedPerLevel) {
  Sample root(nullptr, "Root");
  root.AttributeRegister("b", [] { return std::string("2"); });
  root.AttributeRegister("a", [] { return std::string("old"); });
  root.AttributeRegister("Z", [] { return std::string("0"); });
  // A second registration under the same name replaces the getter, so the expected text shows a: 1
  // and no old value.
  root.AttributeRegister("a", [] { return std::string("1"); });  // replaces
  Sample first(&root, "First");
  first.AttributeRegister("x", [] { return std::string("fx"); });
  Sample grandchild(&first, "Grand");
  grandchild.AttributeRegister("g", [] { return std::string("deep"); });
  Sample second(&root, "Second");

  // Z sorts before a and b because uppercase letters have lower byte values. First and Second
  // follow in creation order, and each level of nesting adds two spaces.
  EXPECT_EQ(root.DescriptionGet(),
            "Root: {\n"
            "  Z: 0\n"
            "  a: 1\n"
            "  b: 2\n"
            "  First: {\n"
            "    x: fx\n"
            "    Grand: {\n"
            "      g: deep\n"
            "    }\n"
            "  }\n"
            "  Second: {\n"
            "  }\n"
            "}\n");
}

// The printed value of a single attribute whose getter does `getter`.
std::string PrintedValue(const std::function<std::string()>& getter) {
  // The object is named O and has one attribute v, so its text is a fixed prefix, then the value,
  // then a fixed suffix.
  Sample object(nullptr, "O");
  object.AttributeRegister("v", getter);
  const std::string text = object.DescriptionGet();
  const std::string prefix = "O: {\n  v: ";
  const std::string suffix = "\n}\n";
  EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
  // A five-byte value gives 18 bytes of text, and substr(10, 18 - 10 - 3) keeps exactly those
  // five.
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

TEST(AbstractObjectDescription, GetterErrorsArePrintedInPlaceOfTheValue) {
  using Quorvane::RPC::Exception;
  struct Case {
    const char* what;
    std::function<std::string()> getter;
    std::string printed;
  };
  // Each case pairs a getter with its printed form. An empty string prints (empty), an unavailable
  // counter prints (unavailable), API and RPC errors print their name and any info, and a standard
  // exception prints its what() text.
  const Case cases[] = {
      {"text", [] { return std::string("value"); }, "value"},
      {"empty text", [] { return std::string(); }, "(empty)"},
      {"counter unavailable",
       []() -> std::string { throw PrivateExceptions::CounterUnavailable(std::string("PacketCount")); },
       "(unavailable)"},
      {"private API error",
       []() -> std::string { throw PrivateExceptions::BadIPv4Address(std::string("1.2.3")); },
       "(Error: Bad IPv4 address: 1.2.3)"},
      {"public API error without info", []() -> std::string { throw DomainError(); }, "(Error: Domain error)"},
      {"API error renamed by setter",
       []() -> std::string {
         PrivateExceptions::OutOfRange error(std::string("7"));
         // Renaming the error changes the printed name while the info 7 stays, which gives
         // NoSuchFormat. Info: 7.
         error.setPrivateName("NoSuchFormat");
         throw error;
       },
       "(Error: NoSuchFormat. Info: 7)"},
      {"remote error",
       []() -> std::string { throw Quorvane::Communication::BadIPv4Address("9.9"); },
       "(Error: Bad IPv4 address: 9.9)"},
      {"RPC error of unknown name",
       []() -> std::string { throw Exception("x", {"Outer", "Weird"}); },
       "(Error: Weird. Info: x)"},
      {"RPC error without names", []() -> std::string { throw Exception("m"); }, "(Error: . Info: m)"},
      {"standard error", []() -> std::string { throw std::out_of_range("boom"); }, "(Caught exception: boom)"},
  };
  for (const Case& c : cases) {
    // Labels any failure with the case's name, since all the cases share one assertion.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PrintedValue(c.getter), c.printed);
  }
}

TEST(AbstractObjectDescription, ValuesAreConvertedWithTheirTextForms) {
  Sample object(nullptr, "O");
  object.AttributeRegister("1 int8", [] { return int8_t{-5}; });
  // The largest uint64 prints with all 20 of its digits.
  object.AttributeRegister("2 uint64", [] { return uint64_t{18446744073709551615u}; });
  // 1500000 prints as 1.50ms, and 1536 bytes print as 1.50 KiB (1536 / 1024), each with two
  // decimals.
  object.AttributeRegister("3 duration", [] { return Duration(1500000); });
  object.AttributeRegister("4 size", [] { return DataSize(1536); });
  object.AttributeRegister("5 result type", [] { return ResultDataType_Interval; });
  // A member function pointer is called on the object itself, and Sample::Answer gives 42 here.
  object.AttributeRegister("6 member", &Sample::Answer);
  EXPECT_EQ(object.DescriptionGet(),
            "O: {\n"
            "  1 int8: -5\n"
            "  2 uint64: 18446744073709551615\n"
            "  3 duration: 1.50ms\n"
            "  4 size: 1.50 KiB\n"
            "  5 result type: Interval\n"
            "  6 member: 42\n"
            "}\n");
}

TEST(AbstractObjectDescription, MemberGetterOfAnotherClassPrintsTheFailedCast) {
  Sample object(nullptr, "O");
  // NameGet belongs to Capability, so calling it on a Sample fails the cast. That failure prints
  // as a caught exception instead of ending the description.
  object.AttributeRegister("v", &Capability::NameGet);
  const std::string text = object.DescriptionGet();
  EXPECT_NE(text.find("  v: (Caught exception: "), std::string::npos) << text;
}

TEST(AbstractObjectDescription, NonStandardExceptionEndsTheDescription) {
  Sample object(nullptr, "O");
  // An int is not a std::exception, so the description does not catch it and it leaves
  // DescriptionGet.
  object.AttributeRegister("v", []() -> std::string { throw 7; });
  EXPECT_THROW(object.DescriptionGet(), int);
}

TEST(AbstractObjectRefresh, DescriptionRefreshesTheWholeSubtreeFirstInChildrenOrder) {
  std::vector<std::string> order;
  int refreshed_value = 0;
  // Each OnRefresh records its name, so order shows each parent refreshed before its children,
  // depth first: root, a, a1, b.
  Sample root(nullptr, "Root", Sample::OnRefresh([&] { order.push_back("root"); }));
  Sample a(&root, "A", Sample::OnRefresh([&] { order.push_back("a"); }));
  Sample a1(&a, "A1", Sample::OnRefresh([&] {
              order.push_back("a1");
              refreshed_value = 5;
            }));
  Sample b(&root, "B", Sample::OnRefresh([&] { order.push_back("b"); }));
  // The getter reads refreshed_value, which only a1's refresh sets to 5. Seeing 5 in the text
  // proves the refresh ran before printing.
  a1.AttributeRegister("Value", [&] { return refreshed_value; });

  const std::string text = root.DescriptionGet();
  EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
  EXPECT_NE(text.find("      Value: 5\n"), std::string::npos) << text;
}

// A result-like object that fetches its count from the server on refresh.
class RemoteCounter : public Sample {
 public:
  // Count reads the stored count_, which RefreshImpl fills from the server, so a description shows
  // the fetched number.
  RemoteCounter(MetaData* parent, Quorvane::RPC::Client& client) : Sample(parent, "Counter"), client_(client) {
    AttributeRegister("Count", [this] { return count_; });
  }

 protected:
  void RefreshImpl() override {
    // Sends Sample.GetCount for remote id 9 and reads an int64 reply, which the test's server
    // answers with 17.
    count_ = Quorvane::RPC::perform<Quorvane::Communication::Sample::GetCount>(
        client_, Quorvane::RPC::makeObjectArguments(Quorvane::RPC::RemoteId(int64_t{9})),
        &Quorvane::RPC::readInt64Reply);
  }

 private:
  Quorvane::RPC::Client& client_;
  int64_t count_ = 0;
};

TEST(AbstractObjectRefresh, DescriptionShowsWhatTheRefreshCommandFetched) {
  sim::StandInServer server;
  server.answer("Sample.GetCount", Quorvane::RPC::makeInt64Attribute({17}));
  Quorvane::RPC::Client client("127.0.0.1", server.port(), 5);
  Sample root(nullptr, "Root");
  RemoteCounter counter(&root, client);

  EXPECT_EQ(root.DescriptionGet(),
            "Root: {\n"
            "  Counter: {\n"
            "    Count: 17\n"
            "  }\n"
            "}\n");
  // A single request shows the description refreshed once, and its arguments are the remote id
  // packed as a list.
  const auto requests = server.requestsFor("Sample.GetCount");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].argumentsText, "LIST[INT64[9]]");
}

TEST(AbstractObjectRefresh, ChildReleasedByASiblingsRefreshIsSkipped) {
  std::vector<ChildObject<Sample>> children;
  Sample root(nullptr, "Root");
  std::vector<std::string> order;
  Sample* doomed = nullptr;
  CreateChild<Sample>(children, &root, "First",
                      Sample::OnRefresh([&] {
                        order.push_back("first");
                        // Removes a later sibling during the first child's refresh, so the
                        // parent's refresh loop must go on to Last without refreshing the removed
                        // object.
                        RemoveChild(children, doomed);
                      }));
  doomed = CreateChild<Sample>(children, &root, "Doomed",
                               Sample::OnRefresh([&] { order.push_back("doomed"); }));
  CreateChild<Sample>(children, &root, "Last", Sample::OnRefresh([&] { order.push_back("last"); }));

  root.Refresh();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
  // children was declared before root, so it would be destroyed after root; releasing it here ends
  // the children while their parent still lives.
  ReleaseChildren(children);
}

TEST(AbstractObjectTree, ParentGetGivesTheParentObjectOrNull) {
  Sample root(nullptr, "Root");
  Sample child(&root, "Child");
  MetaData plain(nullptr, "Plain");
  // Its parent is a plain MetaData, for which ParentGet gives null even though a parent was
  // passed.
  Sample under_plain(&plain, "UnderPlain");
  EXPECT_EQ(root.ParentGet(), nullptr);
  EXPECT_EQ(child.ParentGet(), &root);
  EXPECT_EQ(under_plain.ParentGet(), nullptr);
}

TEST(AbstractObjectTree, DestroyedChildLeavesItsParentsListOthersKeepOrder) {
  Sample root(nullptr, "Root");
  Sample a(&root, "A");
  auto b = std::make_unique<Sample>(&root, "B");
  Sample c(&root, "C");
  // Destroying B takes it out of root's list, while A and C keep their order.
  b.reset();
  EXPECT_EQ(root.MetaChildrenGet(), (std::vector<MetaData*>{&a, &c}));
}

TEST(AbstractObjectTree, RegisteringTheSameAddressTwiceFails) {
  MetaData parent(nullptr, "Parent");
  alignas(MetaData) unsigned char storage[sizeof(MetaData)];
  // Builds a child in raw storage and never destroys it, so the parent keeps that address
  // registered.
  new (storage) MetaData(&parent, "Child");
  // A second object built over the first one's storage without destroying
  // it: the parent still lists the address.
  const auto error = catchAs<std::runtime_error>([&] { new (storage) MetaData(&parent, "Child"); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "RegisterChild: object already registered.");
  // The refused second registration adds nothing to the parent's list.
  EXPECT_EQ(parent.MetaChildrenGet().size(), 1u);
}

// An object that another list owns: it keeps its parent but is not printed.
class DetachedSample : public Sample {
 public:
  // Leaving the child list in the constructor keeps the parent pointer but hides the object from
  // the parent's description.
  explicit DetachedSample(MetaData* parent) : Sample(parent, "Detached") { MetaChildListLeave(); }
};

TEST(AbstractObjectTree, ObjectThatLeftTheChildListKeepsItsParentButIsNotPrinted) {
  Sample root(nullptr, "Root");
  DetachedSample detached(&root);
  EXPECT_EQ(detached.ParentGet(), &root);
  EXPECT_EQ(root.DescriptionGet(), "Root: {\n}\n");
}

}  // namespace
}  // namespace API
