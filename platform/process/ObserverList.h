#pragma once

#include <algorithm>
#include <vector>

// A list of non-owning observers. Notifying walks a snapshot, so an observer
// may add or remove observers (itself included) while it is being notified;
// one removed during a notification is not called afterwards.
template <typename Observer>
class ObserverList {
public:
    void add(Observer* observer)
    {
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
            observers_.push_back(observer);
    }

    void remove(Observer* observer)
    {
        std::erase(observers_, observer);
    }

    bool empty() const { return observers_.empty(); }

    template <typename Callback>
    void notify(Callback&& callback) const
    {
        if (observers_.empty())
            return;
        auto const snapshot = observers_;
        for (Observer* observer : snapshot) {
            if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
                callback(*observer);
        }
    }

private:
    std::vector<Observer*> observers_;
};
