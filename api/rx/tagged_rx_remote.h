#ifndef TRELLIMOND_API_RX_TAGGED_RX_REMOTE_H_
#define TRELLIMOND_API_RX_TAGGED_RX_REMOTE_H_

// TaggedRxRemote<Base, Commands>: the nine tag operations of a tagged
// receiver (TaggedRx) as the remote commands of one namespace, written once
// for every receiver that has them (Latency.Basic, Latency.Tracker,
// OutOfSequence, and the mobile latency analysers on their hub). `Base` is
// TaggedRx or a class derived from it; `Commands` is the namespace's
// TagCommands set (api/commands/tag_commands.h). The concrete class derives
// from it and from ClientObject<Class>, whose client and id the commands
// use. Nothing is cached: every getter asks the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>
#include <utility>

#include "api/rx/tagged_rx.h"
#include "api/tx/tag_format.h"
#include "rpc/client_object.h"

namespace API {

template <class Base, class Commands>
class TaggedRxRemote : public Base,
                       public virtual Quorvane::RPC::ClientGetter,
                       public virtual Quorvane::RPC::RemoteIdGetter {
 public:
  // [id, LIST[INT32 type, INT32 format]]; the list is built before anything
  // is sent (std::logic_error "Invalid tag format" for another type).
  void TagFormatSet(const packet::TagFormat& format) override {
    Send<typename Commands::FormatSet>(
        Quorvane::RPC::makeListAttribute({this->getRemoteId().pack(), format.ToAttribute()}));
  }
  // [id, LIST[INT32 length, INT32 alignment]].
  void TagMetricsSet(const packet::TagMetrics& metrics) override {
    Send<typename Commands::MetricsSet>(
        Quorvane::RPC::makeListAttribute({this->getRemoteId().pack(), metrics.ToAttribute()}));
  }
  // [id, INT32 position].
  void TagPositionSet(int32_t position) override {
    Send<typename Commands::PositionSet>(Quorvane::RPC::makeArguments(this->getRemoteId(), position));
  }
  void TagFormatDefaultSet() override { Send<typename Commands::FormatDefaultSet>(IdArguments()); }
  void TagMetricsDefaultSet() override { Send<typename Commands::MetricsDefaultSet>(IdArguments()); }
  void TagPositionDefaultSet() override { Send<typename Commands::PositionDefaultSet>(IdArguments()); }
  packet::TagFormat TagFormatGet() const override {
    return Quorvane::RPC::perform<typename Commands::FormatGet>(
        this->getClient(), IdArguments(), [](const Quorvane::RPC::Client& client, const std::string& payload) {
          return packet::TagFormat::FromAttribute(Quorvane::RPC::checkReplyValue(client, payload));
        });
  }
  packet::TagMetrics TagMetricsGet() const override {
    return Quorvane::RPC::perform<typename Commands::MetricsGet>(
        this->getClient(), IdArguments(), [](const Quorvane::RPC::Client& client, const std::string& payload) {
          return packet::TagMetrics::FromAttribute(Quorvane::RPC::checkReplyValue(client, payload));
        });
  }
  int32_t TagPositionGet() const override {
    return Quorvane::RPC::perform<typename Commands::PositionGet>(
        this->getClient(), IdArguments(), &Quorvane::RPC::AbstractClientObject::CheckReplyInt);
  }

 protected:
  template <class... Args>
  explicit TaggedRxRemote(Args&&... args) : Base(std::forward<Args>(args)...) {}
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TaggedRxRemote() noexcept override {}

 private:
  Quorvane::RPC::RecursiveAttribute IdArguments() const {
    return Quorvane::RPC::makeObjectArguments(this->getRemoteId());
  }
  template <class Command>
  void Send(const Quorvane::RPC::RecursiveAttribute& arguments) {
    Quorvane::RPC::perform<Command>(this->getClient(), arguments, &Quorvane::RPC::AbstractClientObject::CheckReply);
  }
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TAGGED_RX_REMOTE_H_
