#pragma once
// A static slot through which game code without an Engine pointer (static helper classes) reaches a
// service that the app owns for the run: its preferences store, its random generator. Binding returns a
// token that empties the slot again when it is destroyed, so a slot never points at a service that is
// gone (a test's engine, the previous run's store).

#include <utility>

namespace engine {

template <class Service>
class ServiceSlot {
public:
    class [[nodiscard]] Binding {
    public:
        Binding(Binding&& other) noexcept
            : slot_(std::exchange(other.slot_, nullptr)), previous_(other.previous_) {}
        Binding& operator=(Binding&&) = delete;
        Binding(const Binding&) = delete;
        ~Binding() {
            if (slot_)
                slot_->current_ = previous_;
        }

    private:
        friend class ServiceSlot;
        Binding(ServiceSlot& slot, Service* previous) : slot_(&slot), previous_(previous) {}
        ServiceSlot* slot_;
        Service* previous_;
    };

    // The previous service (if any) comes back when the binding ends, so bindings nest (ended in the
    // reverse order of binding, as scopes end).
    Binding Bind(Service& service) {
        Service* previous = current_;
        current_ = &service;
        return Binding(*this, previous);
    }
    Service* Get() const { return current_; }

private:
    Service* current_ = nullptr;
};

}  // namespace engine
