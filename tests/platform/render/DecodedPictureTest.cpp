#include "platform/render/DecodedPicture.h"

#include <gmock/gmock.h>

namespace tallowby::test {
namespace {

using platform::Bitmap;
using platform::DecodedPicture;
using platform::Pixel;

TEST(DecodedPicture, IsPremultipliedAndEachLevelIsTheMeanOfTheOneBeforeWithOddEdgesFoldedIn) {
    // Five by three: the last column and the last row have no partner, and join the block beside them.
    Bitmap bitmap{5, 3};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bitmap.pixels.push_back(x < 2 ? Pixel{200, 100, 0, 255} : Pixel{90, 0, 255, 255});
    bitmap.pixels[0] = {200, 100, 50, 128};

    const DecodedPicture picture(bitmap, 3);
    const auto& levels = picture.Levels();
    ASSERT_EQ(levels.size(), 3) << "it stops at one texel";
    EXPECT_EQ(std::pair(levels[1].width, levels[1].height), std::pair(2, 1));
    EXPECT_EQ(std::pair(levels[2].width, levels[2].height), std::pair(1, 1));
    EXPECT_EQ(levels[0].pixels[0], (Pixel{100, 50, 25, 128}));
    // The left block: rows 0 to 2 of columns 0 and 1; the right one: columns 2 to 4.
    EXPECT_EQ(levels[1].pixels[0], (Pixel{183, 92, 4, 234}));
    EXPECT_EQ(levels[1].pixels[1], (Pixel{90, 0, 255, 255}));
    EXPECT_EQ(DecodedPicture::BytesFor(5, 3, 3), (15 + 2 + 1) * sizeof(Pixel));
}

TEST(DecodedPicture, ADamagedFileIsAnErrorThatNamesIt) {
    EXPECT_THAT([] { DecodedPicture("not a picture", "pages/broken.png", 3); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("pages/broken.png")));
}

} // namespace
} // namespace tallowby::test
