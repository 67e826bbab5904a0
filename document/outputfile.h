#pragma once
// Writing a whole file that the user named: a regular file (or a new one) through QSaveFile,
// so that a failed write leaves the old file whole, with a symbolic link followed and its
// target replaced, and the replacement given the old file's permissions and, where the
// process may, its owner and group; anything else (a device, a named pipe, a socket)
// written directly, as cp and sort -o do, since renaming a file over it would destroy it.
// A regular file with more than one name is written in place, so that every name shows
// the new text: all at once on commit, so that until then it stays as it was.

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>

namespace document {

class OutputFile {
public:
    explicit OutputFile(const QString& path) : path_(path) {}

    // Whether `path` names something that is written directly (a device, a named pipe, a
    // socket), which nothing written to it can leave as it was.
    static bool writtenDirectly(const QString& path);

    // A named pipe that nobody reads yet: open() waits for a reader, after calling `notice`
    // once; with refuseUnread() it fails at once instead, so that a window never hangs on it.
    void setWaitNotice(std::function<void()> notice) { waitNotice_ = std::move(notice); }
    void refuseUnread() { refuseUnread_ = true; }

    // open, write and commit in one, refusing a pipe nobody reads: false with `reason` set
    // (German, one sentence).
    static bool writeAll(const QString& path, const QByteArray& bytes, QString& reason);

    bool open();
    bool write(const QByteArray& bytes);
    // The file takes what was written; a regular file only now.
    bool commit();
    // A regular file stays as it was; what went into anything else stays written.
    void cancel();

    // Whether it is written directly, so that a failed write may have left part of it.
    bool direct() const { return direct_ != nullptr && !inPlace_; }
    // Why open, write or commit failed: German, one sentence.
    QString reason() const { return reason_; }

private:
    bool failed(int error);
    bool openDirect(const QByteArray& bytes, bool fifo);
    void keepOwnerAndMode(int fd) const;

    QString path_;
    std::unique_ptr<QSaveFile> saved_;  // a regular file
    std::unique_ptr<QFile> direct_;     // anything else, or a file with several names
    bool inPlace_ = false;              // direct_ is such a file: pending_ goes in on commit
    QByteArray pending_;
    bool existed_ = false;              // the regular file there before, whose owner and mode stay
    unsigned ownerId_ = 0, groupId_ = 0, mode_ = 0;
    std::function<void()> waitNotice_;
    bool refuseUnread_ = false;
    QString reason_;
};

}  // namespace document
