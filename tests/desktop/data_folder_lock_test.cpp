/*
 * Two locks on one data folder exclude each other until the first is destroyed, and a folder that
 * cannot be created is reported apart from one that is in use.
 */
#include "desktop/data_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace desktop {
namespace {

using testing::TempFolder;

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItLetsGo) {
    TempFolder temp;
    const std::string folder = temp / "data/nested";
    {
        // This scope matters: `first` gives the folder up only when it is destroyed, which has to
        // happen before `after` tries.
        DataFolderLock first(folder);
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(first.TakenByAnother());
        EXPECT_TRUE(std::filesystem::exists(temp / "data/nested/lock"));

        DataFolderLock second(folder);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.TakenByAnother());

        DataFolderLock elsewhere(temp / "other");
        EXPECT_TRUE(elsewhere.Held());
    }
    DataFolderLock after(folder);
    EXPECT_TRUE(after.Held());
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsNeitherHeldNorTaken) {
    TempFolder temp;
    // A plain file stands where a parent folder is needed.
    std::ofstream(temp / "file") << "not a folder";
    DataFolderLock lock(temp / "file/data");
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.TakenByAnother());
}

}  // namespace
}  // namespace desktop
