/*
 * Lays out one log entry in the buffer that spdlog hands over, with fallbacks for a missing source
 * place.
 */
#include "services/log/CustomLogFormatter.h"

void CustomLogFormatter::format(const spdlog::details::log_msg &message, spdlog::memory_buf_t &entry)
{
    const spdlog::source_loc &source = message.source;
    const std::string_view path = source.filename ? source.filename : "";
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name stays.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    fmt::format_to(std::back_inserter(entry), "{}:{}({})\n{}\n", file.empty() ? "No file" : file, source.line,
                   source.funcname ? source.funcname : "", message.payload);
}

std::unique_ptr<spdlog::formatter> CustomLogFormatter::clone() const
{
    return std::make_unique<CustomLogFormatter>();
}
