// TScopedValue: a value that holds while a scope lasts, scopes nesting: the innermost one's value
// is the current one, and the outer one's comes back when it ends. The toolkit's platform, modal
// driver and decimal separator are each set this way, by program or by a test.
#pragma once

namespace coil {

/// One chain of scopes for each type T: every TScopedValue<T> is a scope of the same chain.
/// Scopes end in the reverse order of their start, as objects on one thread's stack do.
template <typename T>
class TScopedValue {
 public:
  explicit TScopedValue(T value) : outer_(innermost_), value_(value) { innermost_ = this; }
  ~TScopedValue() { innermost_ = outer_; }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

  /// The value of the innermost scope; null if no scope is open.
  static const T* Innermost() { return innermost_ ? &innermost_->value_ : nullptr; }

 private:
  static inline TScopedValue* innermost_ = nullptr;
  TScopedValue* outer_;
  T value_;
};

}  // namespace coil
