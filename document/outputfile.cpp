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

bool OutputFile::writtenDirectly(const QString& path)
{
    struct stat target {};
    return ::stat(pathBytes(path).constData(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
}

bool OutputFile::writeAll(const QString& path, const QByteArray& bytes, QString& reason)
{
    OutputFile file(path);
    file.refuseUnread();
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    reason = file.reason();
    return false;
}

bool OutputFile::openDirect(const QByteArray& bytes, bool fifo)
{
    // No O_CREAT: it exists, and is never replaced.
    int fd = ::open(bytes.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (fifo ? O_NONBLOCK : 0));
    if (fd < 0 && fifo && errno == ENXIO) {
        // Nobody reads the pipe yet: opening it would wait without a word.
        if (refuseUnread_) {
            reason_ = QStringLiteral("Aus der benannten Pipe liest niemand.");
            return false;
        }
        if (waitNotice_)
            waitNotice_();
        fd = ::open(bytes.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (fd < 0)
        return failed(errno);
    // Written blocking, as the reader takes it.
    if (fifo)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    direct_ = std::make_unique<QFile>();
    // Unbuffered: a failed write shows at once, with its errno.
    if (!direct_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(errno);
    }
    return true;
}

void OutputFile::keepOwnerAndMode(int fd) const
{
    if (!existed_ || fd < 0)
        return;
    // Owner first: a change of owner clears the mode's set-id bits. Only root may give a file
    // away; a user may still give it a group of theirs.
    if (::fchown(fd, ownerId_, groupId_) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), groupId_);
    // The permissions, never set-id bits on a table or a picture.
    (void)::fchmod(fd, mode_ & 0777);
}

bool OutputFile::open()
{
    const QByteArray bytes = pathBytes(path_);
    struct stat target {};
    // stat follows a symbolic link: what counts is what it points at.
    const bool exists = ::stat(bytes.constData(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        if (S_ISDIR(target.st_mode))
            return failed(EISDIR);
        return openDirect(bytes, S_ISFIFO(target.st_mode));
    }
    if (exists && target.st_nlink > 1) {
        // Not truncated yet: a cancelled or failed run leaves the text as it was.
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return failed(errno);
        direct_ = std::make_unique<QFile>();
        if (!direct_->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return failed(errno);
        }
        inPlace_ = true;
        return true;
    }
    existed_ = exists;
    ownerId_ = target.st_uid;
    groupId_ = target.st_gid;
    mode_ = target.st_mode;
    // QSaveFile names its files by the text of the path, which bytes that are not UTF-8 lose.
    if (hasForeignBytes(path_)) {
        reason_ = QStringLiteral("Ihr Name ist kein gültiges UTF-8, so lässt sie sich nicht sicher ersetzen.");
        return false;
    }
    saved_ = std::make_unique<QSaveFile>(path_);
    errno = 0;
    if (!saved_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(errno);
    keepOwnerAndMode(saved_->handle());
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    if (inPlace_) {
        pending_ += bytes;
        return true;
    }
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
    if (inPlace_) {
        errno = 0;
        if (!direct_->resize(0))
            return failed(errno);
        inPlace_ = false;
        if (!write(pending_))
            return false;
        pending_.clear();
    }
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
