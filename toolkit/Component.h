// TObject and TComponent: the roots of the toolkit's classes. A component has a name and an owner,
// and owns the components created for it, destroying them with itself, last created first.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace coil {

class TObject {
 public:
  virtual ~TObject() = default;
};

/// An event that reports only which object caused it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  /// `owner` is only remembered: it may be a foreign object (a host's), so it is never
  /// dereferenced.
  explicit TComponent(TComponent* owner) : owner_(owner) {}
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string name) { name_ = std::move(name); }

  /// The components this one owns, in creation order.
  std::size_t ComponentCount() const { return components_.size(); }
  TComponent& Components(std::size_t index) const { return *components_.at(index); }

  /// Creates a T owned by this component: T's constructor gets this as its owner, then `args`.
  template <class T, class... Args>
  T* CreateComponent(Args&&... args) {
    auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
    T* result = component.get();
    components_.push_back(std::move(component));
    return result;
  }

 private:
  TComponent* owner_;
  std::u16string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace coil
