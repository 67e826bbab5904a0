#include "outputfile.h"

#include "localpath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace document {

bool OutputFile::failed(int error)
{
    reason_ = systemErrorText(error);
    return false;
}

bool OutputFile::open()
{
    const QByteArray bytes = pathBytes(path_);
    struct stat target {};
    // stat follows a symbolic link: what counts is what it points at.
    if (::stat(bytes.constData(), &target) == 0 && !S_ISREG(target.st_mode)) {
        if (S_ISDIR(target.st_mode))
            return failed(EISDIR);
        // No O_CREAT: it exists, and is never replaced.
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return failed(errno);
        direct_ = std::make_unique<QFile>();
        // Unbuffered: a failed write shows at once, with its errno.
        if (!direct_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return failed(errno);
        }
        return true;
    }
    // QSaveFile names its files by the text of the path, which bytes that are not UTF-8 lose.
    if (hasForeignBytes(path_)) {
        reason_ = QStringLiteral("Ihr Name ist kein gültiges UTF-8, so lässt sie sich nicht sicher ersetzen.");
        return false;
    }
    saved_ = std::make_unique<QSaveFile>(path_);
    errno = 0;
    if (!saved_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(errno);
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    QFileDevice* device = saved_ ? static_cast<QFileDevice*>(saved_.get()) : direct_.get();
    if (!device)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 written = device->write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return failed(errno);
        done += written;
    }
    return true;
}

bool OutputFile::commit()
{
    if (direct_) {
        errno = 0;
        direct_->close();
        if (direct_->error() != QFileDevice::NoError)
            return failed(errno);
        return true;
    }
    if (!saved_)
        return false;
    errno = 0;
    if (!saved_->commit())
        return failed(errno);
    return true;
}

void OutputFile::cancel()
{
    if (saved_)
        saved_->cancelWriting();
    if (direct_)
        direct_->close();
}

}  // namespace document
