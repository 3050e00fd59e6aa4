#pragma once
// Starts the private X display a GUI test runs on, or ends the test: skipped when the
// rig's programs are missing on a developer's machine, failed when they are missing in
// continuous integration or when the display does not start.

#include <gtest/gtest.h>

#include "testsupport/gui/XSession.h"

#define ZVK_START_X_SESSION(session)                                                              \
    std::unique_ptr<testsupport::XSession> session;                                               \
    do {                                                                                          \
        testsupport::XSession::Outcome outcome_;                                                  \
        std::string why_;                                                                         \
        session = testsupport::XSession::Start(&outcome_, &why_);                                 \
        if (!session) {                                                                           \
            if (outcome_ == testsupport::XSession::Outcome::ProgramsMissing &&                    \
                !testsupport::GuiTestsRequired()) {                                               \
                GTEST_SKIP() << "no private X display: " << why_;                                 \
            }                                                                                     \
            FAIL() << "no private X display: " << why_;                                           \
        }                                                                                         \
    } while (false)
