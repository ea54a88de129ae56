// Where the resources come from on Windows: the executable's own resources,
// compiled by windres from the resource script, found through the system
// (system_resources.h), which ignores letter case in their names. Bitmaps are packed bitmaps;
// an icon is put back together as an .ico file from its group and images;
// a menu is read from its template. Everything found is kept for the run,
// so the pointers handed out stay valid.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/image_decode.h"
#include "platform/raster/pixel_memory.h"
#include "platform/resources/resources.h"
#include "platform/resources/system_resources.h"

namespace {

using Bytes = std::span<const unsigned char>;

// Flags of a menu template's items.
constexpr unsigned kMenuPopup = 0x10;
constexpr unsigned kMenuEnd = 0x80;

unsigned U16(Bytes d, size_t at) { return d[at] | (d[at + 1] << 8); }

void PutU32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// An .ico file from an icon group: its directory, each entry pointing at
// its image, then the images. A group entry is an .ico entry with the image
// id in place of its offset; an image that is missing gets an empty slot,
// which the decoder reports.
std::vector<unsigned char> IcoFromGroup(Bytes group) {
    constexpr size_t kDir = 6, kGroupEntry = 14, kFileEntry = 16;
    if (group.size() < kDir) return {};
    size_t count = U16(group, 4);
    if (group.size() < kDir + kGroupEntry * count) count = (group.size() - kDir) / kGroupEntry;
    std::vector<unsigned char> ico(kDir + kFileEntry * count);
    std::copy(group.begin(), group.begin() + 4, ico.begin());
    ico[4] = static_cast<unsigned char>(count);
    ico[5] = static_cast<unsigned char>(count >> 8);
    for (size_t i = 0; i < count; ++i) {
        const size_t from = kDir + kGroupEntry * i, to = kDir + kFileEntry * i;
        std::copy(group.begin() + from, group.begin() + from + 8, ico.begin() + to);
        const Bytes image = SystemResource(SystemResourceKind::Icon, U16(group, from + 12));
        PutU32(ico, to + 8, static_cast<uint32_t>(image.size()));
        PutU32(ico, to + 12, image.empty() ? 0 : static_cast<uint32_t>(ico.size()));
        ico.insert(ico.end(), image.begin(), image.end());
    }
    return ico;
}

struct KeptResource {
    std::string name;
    std::vector<unsigned char> bytes;  // only when the data had to be rebuilt
    ResourceData data;
};

// Keyed by where the system keeps the resource: one entry a resource,
// whatever the letter case of the names it was asked for by.
std::map<const unsigned char*, KeptResource>& Kept() {
    static std::map<const unsigned char*, KeptResource> kept;
    return kept;
}

// A menu as the layer describes it, read from the executable's template.
struct KeptMenu {
    std::string name;
    std::deque<std::string> labels;
    std::deque<std::vector<MenuItemResource>> items;
    std::vector<MenuPopupResource> popups;
    MenuResource menu{};
};

// Reads a menu template: a header of two words (the version and the bytes
// to skip after it), then the drop-downs, each a word of flags (kMenuPopup;
// kMenuEnd on the last), its label and its items, each of which is a word of
// flags (kMenuEnd on the last), the command id and the label. Labels are
// UTF-16 up to a zero. Only the two levels the layer knows are accepted.
class MenuTemplate {
public:
    explicit MenuTemplate(Bytes d) : d_(d) {}

    bool Read(KeptMenu& m) {
        unsigned version = 0, skip = 0;
        if (!Word(&version) || !Word(&skip) || version != 0) return false;
        at_ += skip;
        for (unsigned flags = 0; !(flags & kMenuEnd);) {
            std::string label;
            if (!Word(&flags) || !(flags & kMenuPopup) || !Label(&label)) return false;
            std::vector<MenuItemResource>& items = m.items.emplace_back();
            if (!Items(m, items)) return false;
            m.labels.push_back(std::move(label));
            m.popups.push_back({m.labels.back().c_str(), nullptr, 0});
        }
        for (size_t i = 0; i < m.popups.size(); ++i) {
            m.popups[i].items = m.items[i].data();
            m.popups[i].itemCount = m.items[i].size();
        }
        return true;
    }

private:
    bool Items(KeptMenu& m, std::vector<MenuItemResource>& items) {
        for (unsigned flags = 0; !(flags & kMenuEnd);) {
            unsigned id = 0;
            std::string label;
            if (!Word(&flags) || (flags & kMenuPopup) || !Word(&id) || !Label(&label)) return false;
            // A separator has neither a label nor an id.
            const char* text = nullptr;
            if (!label.empty() || id != 0) text = m.labels.emplace_back(std::move(label)).c_str();
            items.push_back({text, id});
        }
        return true;
    }

    bool Word(unsigned* w) {
        if (at_ + 2 > d_.size()) return false;
        *w = U16(d_, at_);
        at_ += 2;
        return true;
    }

    // A label in UTF-16, up to its zero, as UTF-8; a lone surrogate is refused.
    bool Label(std::string* out) {
        for (unsigned c = 0; Word(&c);) {
            if (c == 0) return true;
            if (c >= 0xDC00 && c < 0xE000) return false;
            if (c >= 0xD800 && c < 0xDC00) {
                unsigned low = 0;
                if (!Word(&low) || low < 0xDC00 || low >= 0xE000) return false;
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            }
            Utf8(c, out);
        }
        return false;
    }

    static void Utf8(unsigned c, std::string* out) {
        auto put = [out](unsigned b) { out->push_back(static_cast<char>(b)); };
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6), put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | c >> 12), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | c >> 18), put(0x80 | (c >> 12 & 0x3F)), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
        }
    }

    Bytes d_;
    size_t at_ = 0;
};

}  // namespace

const ResourceData* FindResourceData(ResourceType type, const char* name) {
    if (name == nullptr || type == ResourceType::Menu) return nullptr;
    const bool icon = type == ResourceType::Icon;
    const Bytes bytes = SystemResource(icon ? SystemResourceKind::IconGroup : SystemResourceKind::Bitmap, name);
    if (bytes.empty()) return nullptr;
    auto [at, fresh] = Kept().try_emplace(bytes.data());
    KeptResource& kept = at->second;
    if (fresh) {
        kept.name = name;
        if (icon) kept.bytes = IcoFromGroup(bytes);
        const Bytes data = icon ? Bytes(kept.bytes) : bytes;
        kept.data = {type, kept.name.c_str(), data.data(), data.size()};
    }
    return &kept.data;
}

void ReleaseBitmapResources() {
    // Those found so far are all that can have been read.
    for (const auto& [where, kept] : Kept())
        if (kept.data.type == ResourceType::Bitmap) ReleaseFilePages(kept.data.data, kept.data.size);
}

BitmapCheck CheckBitmapBytes(std::span<const unsigned char> bytes) { return CheckPackedDib(bytes); }

const MenuResource* FindMenuResource(const char* name) {
    if (name == nullptr) return nullptr;
    const Bytes bytes = SystemResource(SystemResourceKind::Menu, name);
    if (bytes.empty()) return nullptr;
    static std::map<const unsigned char*, KeptMenu> menus;
    auto [at, fresh] = menus.try_emplace(bytes.data());
    KeptMenu& m = at->second;
    if (fresh) {
        m.name = name;
        // A template that cannot be read counts as no menu.
        if (!MenuTemplate(bytes).Read(m)) m.popups.clear();
        m.menu = {m.name.c_str(), m.popups.data(), m.popups.size()};
    }
    return m.popups.empty() ? nullptr : &m.menu;
}
