#pragma once
// A bounded cache of textures keyed by a string, dropping the least recently used ones when it holds too many
// or their pixels take too many bytes. It owns its textures and destroys them with itself, so it must go
// before the SDL renderer they belong to. A dropped texture may still be in the frame being drawn: it is
// destroyed by FreeRetired, once that frame is drawn.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace picture {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel at full alpha (a backdrop): drawn at full alpha, it needs no blending
    bool placeholder = false;  // the stand-in for a picture that could not be drawn
};

class TextureLru {
public:
    explicit TextureLru(std::size_t maxEntries,
                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max())
        : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
    ~TextureLru() {
        Clear();
        FreeRetired();
    }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The entry, now the most recently used; null when absent.
    const CachedTexture* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    // The entry without making it more recent (looking around must not keep an entry alive).
    const CachedTexture* Peek(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    // Stores the entry, dropping the least recently used ones until it fits; one entry larger than the whole
    // budget is still kept (alone), so whatever is being drawn can be drawn.
    const CachedTexture* Insert(const std::string& key, CachedTexture value) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it);
        std::size_t bytes = BytesOf(value);
        while (!order_.empty() && (order_.size() >= maxEntries_ || bytes_ + bytes > maxBytes_))
            Erase(index_.find(order_.back().first));
        order_.emplace_front(key, value);
        index_[key] = order_.begin();
        bytes_ += bytes;
        return &order_.front().second;
    }
    std::size_t Size() const { return order_.size(); }
    // Pixel bytes of the textures held (4 per pixel).
    std::size_t Bytes() const { return bytes_; }
    void Clear() {
        for (auto& [key, value] : order_) Retire(value.texture);
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }
    // Destroys the textures dropped since the last call.
    void FreeRetired() {
        for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
        retired_.clear();
    }
    // Counts every texture dropped by any cache: once one is freed its address may come back as another
    // picture, so a frame that looks the same by texture addresses is not the same frame.
    static std::uint64_t Drops() { return drops_.load(std::memory_order_relaxed); }

private:
    using Entry = std::pair<std::string, CachedTexture>;
    static std::size_t BytesOf(const CachedTexture& t) {
        return t.texture ? std::size_t(t.w) * std::size_t(t.h) * 4 : 0;
    }
    void Erase(std::unordered_map<std::string, std::list<Entry>::iterator>::iterator it) {
        const CachedTexture& t = it->second->second;
        bytes_ -= BytesOf(t);
        Retire(t.texture);
        order_.erase(it->second);
        index_.erase(it);
    }
    void Retire(SDL_Texture* t) {
        if (!t) return;
        retired_.push_back(t);
        drops_.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<std::uint64_t> drops_{0};
    std::vector<SDL_Texture*> retired_;
    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace picture
