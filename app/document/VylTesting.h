#pragma once

// Whether the process runs under the test suites, so that windows, placards,
// network fetches and the registry of opened documents stay quiet there.
class VylTesting {
public:
    // The environment variable "VYLANTHOR_TESTING" is set and not empty.
    static bool isTesting();
};
