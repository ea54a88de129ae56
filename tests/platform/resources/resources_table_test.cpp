// A small resource table for the lookup tests, in place of the program's:
// a 3 x 2 bitmap, two broken ones, an icon and a menu.
#include "platform/resources/resource_table.h"
#include "tests/platform/resources/image_decode_files.h"

namespace {

const testfiles::Bytes& Pixels() {
    static const testfiles::Bytes file =
        testfiles::MakeBmp(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000});
    return file;
}

const testfiles::Bytes& Icon() {
    static const testfiles::Bytes file = testfiles::MakeIco({testfiles::SampleIcon()});
    return file;
}

// Well-formed headers, one byte of pixel data short.
const testfiles::Bytes& Truncated() {
    static const testfiles::Bytes file(Pixels().begin(), Pixels().end() - 1);
    return file;
}

const unsigned char kBroken[] = {'B', 'M', 0, 0};

const MenuItemResource kFileItems[] = {{"&Open", 7}, {nullptr, 0}, {"E&xit", 9}};
const MenuPopupResource kPopups[] = {{"&File", kFileItems, 3}};

}  // namespace

const ResourceData kResources[] = {
    {ResourceType::Bitmap, "Pixels", Pixels().data(), Pixels().size()},
    {ResourceType::Bitmap, "BROKEN", kBroken, sizeof kBroken},
    {ResourceType::Bitmap, "Truncated", Truncated().data(), Truncated().size()},
    {ResourceType::Icon, "AppIcon", Icon().data(), Icon().size()},
    {ResourceType::Bitmap, "SAMENAME", Pixels().data(), Pixels().size()},
    {ResourceType::Icon, "SameName", Icon().data(), Icon().size()},
};
const size_t kResourceCount = std::size(kResources);

const MenuResource kMenus[] = {{"MainMenu", kPopups, 1}};
const size_t kMenuCount = std::size(kMenus);
