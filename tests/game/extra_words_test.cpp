/*
 * Hands text to a loader that turns it into a set of words on a thread of its own, then checks the
 * set and the lookups made in it. The helper starts a worker, polls until it has stopped and
 * copies its words after that, so the set is not read while the thread may still be filling it.
 * One test uses small texts with known words, the other the built dictionary.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/levels/load_extra_words_worker.h"

namespace Glyphweave {
namespace {

using WordSet = LoadExtraWordsWorker::WordSet;

/// The worker's words once its thread has finished; the main thread only polls, as the game does.
WordSet LoadOnItsThread(std::string text) {
    const auto worker = LoadExtraWordsWorker::Start(std::move(text));
    // A guard against a worker that never stops, not a measure of speed.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!worker->Stopped() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    EXPECT_TRUE(worker->Stopped());
    // After a timeout the thread may still be writing its words, so an empty set is returned
    // instead of reading them.
    return worker->Stopped() ? worker->allWords : WordSet{};
}

TEST(ExtraWords, EachLineBecomesOneTrimmedLowerCaseWord) {
    struct Case {
        const char* text;
        WordSet words;
    };
    // The text after the last newline counts as a line too: "Apple\r\n  pear \t\n" gives "" as a
    // third word, while "cat\nCAT\r\ncat" gives none.
    for (const Case& c : {Case{"Apple\r\n  pear \t\n", {"apple", "pear", ""}},
                          Case{"cat\nCAT\r\ncat", {"cat"}},
                          Case{"ÄPFEL\nSTRAßE\n\n", {"äpfel", "straße", ""}},
                          Case{"", {""}}}) {
        EXPECT_EQ(LoadOnItsThread(c.text), c.words) << c.text;
    }
    const WordSet words{"apple", "äpfel"};
    for (const char* spelled : {"apple", "APPLE", "ApPle", "ÄPFEL"}) EXPECT_TRUE(LoadExtraWordsWorker::Contains(words, spelled)) << spelled;
    for (const char* spelled : {"pear", "app", "apples", "", "äpfe"}) EXPECT_FALSE(LoadExtraWordsWorker::Contains(words, spelled)) << spelled;
}

TEST(ExtraWords, TheBuiltDictionaryLoadsWithCommonWordsInIt) {
    std::ifstream in(GLYPHWEAVE_TEST_DICTIONARY, std::ios::binary);
    ASSERT_TRUE(in) << GLYPHWEAVE_TEST_DICTIONARY;
    std::stringstream text;
    text << in.rdbuf();
    const WordSet words = LoadOnItsThread(text.str());
    EXPECT_GE(words.size(), 30000u);
    for (const char* word : {"GARDEN", "house", "Went"}) EXPECT_TRUE(LoadExtraWordsWorker::Contains(words, word)) << word;
    EXPECT_FALSE(LoadExtraWordsWorker::Contains(words, "london"));
}

}  // namespace
}  // namespace Glyphweave
