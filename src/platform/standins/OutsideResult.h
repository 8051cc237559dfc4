// How something that the app asked of an outside service turned out.
#pragma once

enum class OutsideResult {
    Succeeded,
    Failed,
    Cancelled,
    Unavailable, // Every deployment but the sandbox answers this.
};
