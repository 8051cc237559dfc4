// How an entry looks in a log file: "File.cpp:32(function)", and the message on the lines after it.
#pragma once

#include <spdlog/formatter.h>

class CustomLogFormatter : public spdlog::formatter
{
public:
    void format(const spdlog::details::log_msg &message, spdlog::memory_buf_t &entry) override;
    std::unique_ptr<spdlog::formatter> clone() const override;
};
