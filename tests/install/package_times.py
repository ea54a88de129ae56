"""Prints every time in the given .deb and zip files that is not the
release's (seconds since 1970, the first argument), and fails if any is.
A .deb's ar members and both its tar archives carry it as it is; a zip,
in DOS time (local, which the packaging takes as UTC), rounded up to an
even second."""
import io
import sys
import tarfile
import time
import zipfile


def deb_times(path):
    data = open(path, "rb").read()
    assert data.startswith(b"!<arch>\n"), f"{path} is not an ar archive"
    at = 8
    while at < len(data):
        header = data[at:at + 60]
        name = header[:16].decode().strip()
        size = int(header[48:58])
        yield f"{path}: ar member {name}", int(header[16:28])
        member = data[at + 60:at + 60 + size]
        if name.startswith(("control.tar", "data.tar")):
            with tarfile.open(fileobj=io.BytesIO(member)) as tar:
                for entry in tar:
                    yield f"{path}: {name} {entry.name}", entry.mtime
        at += 60 + size + size % 2


def zip_times(path, epoch):
    even = time.gmtime(epoch + epoch % 2)[:6]
    for entry in zipfile.ZipFile(path).infolist():
        yield f"{path}: {entry.filename}", epoch if entry.date_time == even else entry.date_time


def main():
    epoch = int(sys.argv[1])
    wrong = []
    for path in sys.argv[2:]:
        times = deb_times(path) if path.endswith(".deb") else zip_times(path, epoch)
        wrong += [f"{what} at {when}" for what, when in times if when != epoch]
    print("; ".join(wrong))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
