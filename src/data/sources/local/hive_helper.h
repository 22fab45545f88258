#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class Box;

// What the settings box has to tell the student, announced for the app layer to show: the box
// sits below the views.
class HiveNotices : public QObject
{
    Q_OBJECT

public:
    // Made on the UI thread, where its signals are emitted.
    static HiveNotices *instance();

signals:
    // Once a run, when a choice first cannot be written to disk (a full disk): the program goes
    // on with the choices in memory, which the next start will not have unless a later write
    // goes through.
    void choicesNotKept();

private:
    using QObject::QObject;
};

// The settings box ("settings"), opened once at start-up and kept open for the run.
class HiveHelper
{
public:
    enum class OpenStatus { Opened, AlreadyRunning, Failed };
    struct OpenResult
    {
        OpenStatus status;
        QString message; // for the user when status is not Opened
    };

    // Opens the box in the user's documents directory. AlreadyRunning carries
    // "Quorvel is already running"; Failed carries what went wrong.
    static QCoro::Task<OpenResult> init();
    // get(key) -> QVariant (invalid when absent), put(key, value); null before init.
    static Box *settingBox();
    // Typed reads: none when the key is absent or holds a value of another kind
    // (the latter is logged), so that the reader's default applies.
    static std::optional<bool> readBool(const QString &key);
    static std::optional<QString> readText(const QString &key);
    // Blocks until every pending write is durable.
    static void flush();
};
