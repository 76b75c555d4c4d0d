/*
 * Checks that a post reaches the observers of its name in the order they were added, and that a
 * removed observer hears nothing more, even when it removes itself during its own call.
 */
#include "platform/notifications/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::NotificationCenter;

TEST(NotificationCenter, DeliversByNameInOrderAddedUntilRemoved) {
    NotificationCenter center;
    std::vector<std::string> heard;
    auto first = center.AddObserver("a", [&](const auto& n) {
        heard.push_back("first:" + std::any_cast<std::string>(n.userInfo.at("k")));
    });
    center.AddObserver("a", [&](const auto&) { heard.push_back("second"); });
    center.AddObserver("b", [&](const auto&) { heard.push_back("other"); });

    center.Post("a", nullptr, {{"k", std::string("v")}});
    center.RemoveObserver(first);
    center.Post("a");

    EXPECT_EQ(heard, (std::vector<std::string>{"first:v", "second", "second"}));
}

TEST(NotificationCenter, AnObserverMayRemoveItselfWhileBeingCalled) {
    NotificationCenter center;
    int calls = 0;
    // Declared ahead of the observer because the lambda holds a reference to it and reads it when
    // called, after the assignment has filled it.
    NotificationCenter::Token token = 0;
    token = center.AddObserver("a", [&](const auto&) {
        ++calls;
        center.RemoveObserver(token);
    });
    center.Post("a");
    center.Post("a");
    EXPECT_EQ(calls, 1);
}
