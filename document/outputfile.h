#pragma once
// Writing a whole file that the user named: a regular file (or a new one) through QSaveFile,
// so that a failed write leaves the old file whole, with a symbolic link followed and its
// target replaced; anything else (a device, a named pipe, a socket) written directly, as
// cp and sort -o do, since renaming a file over it would destroy it.

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace document {

class OutputFile {
public:
    explicit OutputFile(const QString& path) : path_(path) {}

    bool open();
    bool write(const QByteArray& bytes);
    // The file takes what was written; a regular file only now.
    bool commit();
    // A regular file stays as it was; what went into anything else stays written.
    void cancel();

    // Whether it is written directly, so that a failed write may have left part of it.
    bool direct() const { return direct_ != nullptr; }
    // Why open, write or commit failed: German, one sentence.
    QString reason() const { return reason_; }

private:
    bool failed(int error);

    QString path_;
    std::unique_ptr<QSaveFile> saved_;  // a regular file
    std::unique_ptr<QFile> direct_;     // anything else
    QString reason_;
};

}  // namespace document
