#pragma once
// A bounded cache of textures keyed by a string, dropping the least recently used one when full. It owns its
// textures and destroys them with itself, so it must go before the SDL renderer they belong to.
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>

namespace engine::detail {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // null remembers a failure, so a missing file is not retried every frame
    int w = 0, h = 0;
};

class TextureLru {
public:
    explicit TextureLru(std::size_t capacity) : capacity_(capacity) {}
    ~TextureLru() { Clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The entry, now the most recently used; null when absent.
    const CachedTexture* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    const CachedTexture* Insert(const std::string& key, CachedTexture value) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it);
        while (!order_.empty() && order_.size() >= capacity_) Erase(index_.find(order_.back().first));
        order_.emplace_front(key, value);
        index_[key] = order_.begin();
        return &order_.front().second;
    }
    std::size_t Size() const { return order_.size(); }
    void Clear() {
        for (auto& [key, value] : order_)
            if (value.texture) SDL_DestroyTexture(value.texture);
        order_.clear();
        index_.clear();
    }

private:
    using Entry = std::pair<std::string, CachedTexture>;
    void Erase(std::unordered_map<std::string, std::list<Entry>::iterator>::iterator it) {
        if (it->second->second.texture) SDL_DestroyTexture(it->second->second.texture);
        order_.erase(it->second);
        index_.erase(it);
    }
    std::size_t capacity_;
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine::detail
