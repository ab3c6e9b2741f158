#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Root of everything that can be the sender of an event.
class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A named object with an owner. The owner destroys what it owns, newest first.
class TComponent : public TObject {
  public:
    TComponent() = default;
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    TComponent* Owner() const { return owner_; }

    // Creates a component owned by this one under the given name.
    template <class T, class... Args>
    T* Make(std::string name, Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = made.get();
        raw->name_ = std::move(name);
        raw->owner_ = this;
        owned_.push_back(std::move(made));
        return raw;
    }

    // The owned component with this name, or nullptr.
    TComponent* FindComponent(std::string_view name) const;
    // The owned component with this name if it is a T, or nullptr.
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    std::vector<TComponent*> Components() const;

  protected:
    // Destroys the owned components now, newest first; a form needs this before its window goes.
    void DestroyComponents();

  private:
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> owned_;
};
