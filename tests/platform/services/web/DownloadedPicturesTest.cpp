/*
 * Publishes one decoded picture twice and checks that each name finds it independently, so that
 * withdrawing one name leaves the other in place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/web/DownloadedPictures.h"

namespace engine::services::test {
namespace {

TEST(DownloadedPictures, EachPublishedPictureHasANameOfItsOwnUntilItIsWithdrawn) {
    DownloadedPictures pictures;
    auto picture = std::make_shared<DecodedImage>();
    picture->width = 2;
    const std::string first = pictures.Publish(picture);
    const std::string second = pictures.Publish(picture);
    EXPECT_NE(first, second);
    EXPECT_TRUE(DownloadedPictures::IsDownloadedName(first));
    EXPECT_FALSE(DownloadedPictures::IsDownloadedName("Diamond"));
    ASSERT_NE(pictures.Find(first), nullptr);
    EXPECT_EQ(pictures.Find(first)->width, 2);
    pictures.Withdraw(first);
    EXPECT_EQ(pictures.Find(first), nullptr);
    EXPECT_NE(pictures.Find(second), nullptr);
    // Withdrawing a name that was never published must change nothing: two were published and one
    // withdrawn, so one is left.
    pictures.Withdraw("downloaded/never");
    EXPECT_EQ(pictures.size(), 1U);
}

}  // namespace
}  // namespace engine::services::test
