#include "testing/registry/MemoryRegistryStore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace coil {
namespace {

// The registry compares names without regard to case; ASCII folding is all that tests need.
std::u16string Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

std::u16string_view WithoutLeadingBackslash(std::u16string_view path) {
  return path.starts_with(u'\\') ? path.substr(1) : path;
}

}  // namespace

struct TMemoryRegistryStore::TNode {
  struct TNamedValue {
    std::u16string name;  // as first written
    TRegValue value;
  };
  std::map<std::u16string, std::unique_ptr<TNode>> children;  // by folded name
  std::map<std::u16string, TNamedValue> values;               // by folded name

  void Put(std::u16string_view name, TRegValue value) {
    TNamedValue& entry = values[Folded(name)];
    if (entry.name.empty()) entry.name = name;
    entry.value = std::move(value);
  }

  // The key at `path` below this one, created on the way if `create`; null if it is missing or
  // the path has an empty part. An empty path is this key.
  TNode* Descend(std::u16string_view path, bool create) {
    TNode* node = this;
    while (!path.empty() && node != nullptr) {
      const std::size_t end = std::min(path.find(u'\\'), path.size());
      const std::u16string part = Folded(path.substr(0, end));
      if (part.empty()) return nullptr;
      path = end < path.size() ? path.substr(end + 1) : std::u16string_view{};
      auto found = node->children.find(part);
      if (found != node->children.end()) {
        node = found->second.get();
      } else if (create) {
        node = node->children.emplace(part, std::make_unique<TNode>()).first->second.get();
      } else {
        node = nullptr;
      }
    }
    return node;
  }
};

TMemoryRegistryStore::TMemoryRegistryStore() : root_(std::make_unique<TNode>()) {}
TMemoryRegistryStore::~TMemoryRegistryStore() = default;

TMemoryRegistryStore::TNode* TMemoryRegistryStore::Find(TRegKey key) const {
  if (key == kCurrentUserKey) return root_.get();
  const auto found = open_.find(static_cast<std::uintptr_t>(key));
  return found == open_.end() ? nullptr : found->second;
}

std::optional<TRegStatus> TMemoryRegistryStore::InjectedFailure(TRegOperation operation,
                                                                std::u16string_view name) const {
  for (const TFault& fault : faults_) {
    const bool operationMatches =
        fault.operation == TRegOperation::Any || fault.operation == operation;
    if (operationMatches && (fault.name.empty() || fault.name == Folded(name))) return fault.status;
  }
  return std::nullopt;
}

TRegKey TMemoryRegistryStore::Open(TNode* node) {
  const std::uintptr_t handle = nextHandle_++;
  open_.emplace(handle, node);
  return static_cast<TRegKey>(handle);
}

TRegStatus TMemoryRegistryStore::CreateKey(TRegKey parent, std::u16string_view subKey,
                                           TRegKey& result) {
  if (auto failure = InjectedFailure(TRegOperation::CreateKey, subKey)) return *failure;
  TNode* parentNode = Find(parent);
  if (parentNode == nullptr) return kErrorInvalidHandle;
  TNode* node = parentNode->Descend(subKey, true);
  if (node == nullptr) return kErrorInvalidParameter;
  result = Open(node);
  return kErrorSuccess;
}

TRegStatus TMemoryRegistryStore::OpenKey(TRegKey parent, std::u16string_view subKey,
                                         TRegKey& result) {
  if (auto failure = InjectedFailure(TRegOperation::OpenKey, subKey)) return *failure;
  TNode* parentNode = Find(parent);
  if (parentNode == nullptr) return kErrorInvalidHandle;
  TNode* node = parentNode->Descend(subKey, false);
  if (node == nullptr) return kErrorFileNotFound;
  result = Open(node);
  return kErrorSuccess;
}

TRegStatus TMemoryRegistryStore::QueryValue(TRegKey key, std::u16string_view name,
                                            TRegValueType& type, std::uint8_t* data,
                                            std::uint32_t& size) {
  if (auto failure = InjectedFailure(TRegOperation::QueryValue, name)) return *failure;
  const TNode* node = Find(key);
  if (node == nullptr) return kErrorInvalidHandle;
  const auto found = node->values.find(Folded(name));
  if (found == node->values.end()) return kErrorFileNotFound;
  const TRegValue& value = found->second.value;
  const std::uint32_t capacity = size;
  type = value.type;
  size = static_cast<std::uint32_t>(value.data.size());
  if (data == nullptr) return kErrorSuccess;
  if (value.data.size() > capacity) return kErrorMoreData;
  std::copy(value.data.begin(), value.data.end(), data);
  return kErrorSuccess;
}

TRegStatus TMemoryRegistryStore::SetValue(TRegKey key, std::u16string_view name, TRegValueType type,
                                          const std::uint8_t* data, std::uint32_t size) {
  if (auto failure = InjectedFailure(TRegOperation::SetValue, name)) return *failure;
  TNode* node = Find(key);
  if (node == nullptr) return kErrorInvalidHandle;
  if (data == nullptr && size != 0) return kErrorInvalidParameter;
  node->Put(name, TRegValue{type, std::vector<std::uint8_t>(data, data + size)});
  return kErrorSuccess;
}

TRegStatus TMemoryRegistryStore::CloseKey(TRegKey key) {
  return open_.erase(static_cast<std::uintptr_t>(key)) == 1 ? kErrorSuccess : kErrorInvalidHandle;
}

void TMemoryRegistryStore::FailCalls(TRegOperation operation, std::u16string_view name,
                                     TRegStatus status) {
  faults_.push_back(TFault{operation, Folded(name), status});
}

std::size_t TMemoryRegistryStore::OpenKeyCount() const {
  return open_.size();
}

bool TMemoryRegistryStore::KeyExists(std::u16string_view path) const {
  return root_->Descend(WithoutLeadingBackslash(path), false) != nullptr;
}

void TMemoryRegistryStore::PutValue(std::u16string_view path, std::u16string_view name,
                                    TRegValueType type, std::vector<std::uint8_t> data) {
  TNode* node = root_->Descend(WithoutLeadingBackslash(path), true);
  if (node == nullptr) throw std::invalid_argument("PutValue: a key path with an empty part");
  node->Put(name, TRegValue{type, std::move(data)});
}

std::optional<TRegValue> TMemoryRegistryStore::GetValue(std::u16string_view path,
                                                        std::u16string_view name) const {
  const TNode* node = root_->Descend(WithoutLeadingBackslash(path), false);
  if (node == nullptr) return std::nullopt;
  const auto found = node->values.find(Folded(name));
  if (found == node->values.end()) return std::nullopt;
  return found->second.value;
}

std::vector<std::u16string> TMemoryRegistryStore::ValueNames(std::u16string_view path) const {
  std::vector<std::u16string> names;
  if (const TNode* node = root_->Descend(WithoutLeadingBackslash(path), false)) {
    for (const auto& [folded, entry] : node->values) names.push_back(entry.name);
  }
  return names;
}

}  // namespace coil
