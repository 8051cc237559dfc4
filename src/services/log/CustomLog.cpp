/*
 * Takes log messages, blanks secrets in the addresses they contain, and writes them to rolling
 * files and to the standard error stream. Errors are written on the caller's thread, while the
 * other levels go through a queue that one background thread empties. Both ways end in the same
 * two sinks. Reading the logs back first replaces the queue, which forces out what it still holds.
 * Structured values are expected to pass through describe(), which blanks members by their names.
 */
#include "services/log/CustomLog.h"

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Files.h"
#include "services/log/CustomLogFormatter.h"
#include "services/log/RollingFileSink.h"

#include <QRegularExpression>

#include <spdlog/async.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <set>

namespace {

constexpr RollingFileSink::Limits fileLimits = {.seconds = 24 * 3600, .bytes = 50 * 1024 * 1024, .files = 7};
// Alternatives of a regular expression, matched anywhere in a name and in any case, so
// "access_token" and "payKey" both count. They serve member names and address parameters alike.
constexpr char secretNames[] = "token|secret|key|salt|password|signature|authcode";
constexpr char blank[] = "***";
// Entries waiting for the writer's thread; a full queue makes the next entry wait. Each slot is made at
// once and takes some 400 bytes, so 1024 of them held 0.4 MB from the start.
constexpr size_t queuedEntries = 256;

QRegularExpression anyCase(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// "qualified::name" out of the compiler's whole signature.
QByteArray functionName(const QByteArray &signature)
{
    // For "void ConfigModel::clear()" the head is "void ConfigModel::clear", and what follows its
    // last space is "ConfigModel::clear".
    const QByteArray head = signature.left(signature.indexOf('('));
    return head.mid(head.lastIndexOf(' ') + 1);
}

// Works on copies at each level, so the caller's value keeps its secrets.
Value withoutSecrets(const Value &value, const QRegularExpression &secretName)
{
    if (value.isList()) {
        List entries = value.list();
        for (Value &entry : entries)
            entry = withoutSecrets(entry, secretName);
        return entries;
    }
    if (!value.isDict())
        return value;

    Dict members = value.dict();
    for (auto &&[name, member] : members.asKeyValueRange()) {
        // A reply's own code has three digits at most; a longer one was sent to a phone.
        const bool isSmsCode = name == "code" && member.text().size() > 3;
        // A member with a secret name is blanked whole, even if it is a list or dictionary. Others
        // are searched further down, so {"user": {"token": "abc"}} keeps "user" and loses only the
        // token.
        member = isSmsCode || name.contains(secretName) ? Value(blank) : withoutSecrets(member, secretName);
    }
    return members;
}

} // namespace

// Holds the two loggers, their shared sinks and the queue. An entry passes from write() to add(),
// which picks the logger by level.
class CustomLog::Loggers
{
public:
    Loggers()
    {
        m_files->set_formatter(std::make_unique<CustomLogFormatter>());
        m_console->set_pattern("%H:%M:%S.%e %v");
        restartQueue();
    }

    static void write(spdlog::level::level_enum level, const QString &message, const Place &place)
    {
        // An entry made while no CustomLog exists is dropped, and logging does not create one.
        if (CustomLog *log = app()->existing<CustomLog>())
            log->m_loggers->add(level, message, place);
    }

    // The files as they are once everything queued has been written.
    QStringList writtenFiles()
    {
        restartQueue();
        return m_files->files();
    }

private:
    void add(spdlog::level::level_enum level, QString message, const Place &place)
    {
        // spdlog keeps only the pointer to the name, and a queued entry is formatted later on
        // another thread. The set gives each name a lasting place, since its elements do not move
        // when others are added.
        const char *function = m_functionNames.insert(functionName(place.function)).first->constData();
        const spdlog::log_clock::time_point now(std::chrono::milliseconds(Clock::now().toMSecsSinceEpoch()));
        // An error has reached the sinks when log() returns, even if the app ends right after. It
        // can therefore stand in the file before older entries that are still queued.
        spdlog::logger &logger = level == spdlog::level::err ? m_direct : *m_queued;
        logger.log(now, {place.file, place.line, function}, level,
                   message.replace(m_secretInAddress, QString("\\1") + blank).toStdString());
    }

    // A queue writes what it holds before it ends.
    void restartQueue()
    {
        // The assignment ends the old pool, whose destructor waits until its entries are written.
        // The old logger refers to that pool only weakly, so it has to be made anew for the new
        // one.
        m_queue = std::make_shared<spdlog::details::thread_pool>(queuedEntries, 1);
        m_queued = std::make_shared<spdlog::async_logger>(
            "queued", spdlog::sinks_init_list{m_files, m_console}, m_queue);
        // spdlog starts a logger at the info level, which would swallow debug entries. The direct
        // logger gets only errors and needs no change.
        m_queued->set_level(spdlog::level::debug);
    }

    // Turns "?user_token=abc&page=2" into "?user_token=***&page=2": the first group keeps the name
    // and the equals sign, and the value ends at "&", white space or a quotation mark.
    const QRegularExpression m_secretInAddress =
        anyCase(QString(R"(([?&]\w*(?:%1)\w*=)[^&\s"]+)").arg(secretNames));
    std::set<QByteArray> m_functionNames; // Queued entries point into it.
    std::shared_ptr<RollingFileSink> m_files =
        std::make_shared<RollingFileSink>(files::cachesPath("Logs"), fileLimits);
    spdlog::sink_ptr m_console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    spdlog::logger m_direct{"direct", {m_files, m_console}};
    std::shared_ptr<spdlog::logger> m_queued;
    // Declared last and so destroyed first: the remaining entries are written while the sinks and
    // the function names they point to still exist.
    std::shared_ptr<spdlog::details::thread_pool> m_queue;
};

CustomLog::CustomLog() : m_loggers(std::make_unique<Loggers>()) {}

// Defined here because Loggers is a complete type only in this file, and deleting it needs that.
CustomLog::~CustomLog() = default;

CustomLog &CustomLog::sharedInstance()
{
    return shared<CustomLog>();
}

void CustomLog::error(const QString &message, Place place)
{
    Loggers::write(spdlog::level::err, message, place);
}

void CustomLog::warning(const QString &message, Place place)
{
    Loggers::write(spdlog::level::warn, message, place);
}

void CustomLog::info(const QString &message, Place place)
{
    Loggers::write(spdlog::level::info, message, place);
}

void CustomLog::debug(const QString &message, Place place)
{
    Loggers::write(spdlog::level::debug, message, place);
}

QString CustomLog::describe(const Value &value)
{
    // A plain value has no member names to judge by, so it comes back as its text.
    if (!value.isDict() && !value.isList())
        return value.text();
    return QString::fromUtf8(withoutSecrets(value, anyCase(secretNames)).toJson());
}

QList<QByteArray> CustomLog::errorLogData()
{
    QList<QByteArray> contents;
    for (const QString &path : m_loggers->writtenFiles())
        if (const std::optional<QByteArray> bytes = files::read(path))
            contents << *bytes;
    return contents;
}

void CustomLog::composeEmailWithDebugAttachment()
{
    // Gathered before the entries below are logged, so the saved copy contains neither of them. It
    // is saved beside the "Logs" folder, not in it.
    const QByteArray gathered = errorLogData().join();
    const QString path = files::cachesPath("errorLog.txt");
    if (!files::write(path, gathered))
        error("======filed save error=======cannot write " + path);
    debug("errorInfo=========" + QString::fromUtf8(gathered));
}
