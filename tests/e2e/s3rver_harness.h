#pragma once
// s3rver, an S3-compatible storage server, on 127.0.0.1 at a port of its choice with a fresh
// folder and the marker bucket. It knows one account, S3RVER with the secret S3RVER, and logs
// every answered request on standard output.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace fdx::e2e {

class S3rver {
  public:
    // Throws when s3rver is not installed (scripts/install-deps installs it) or does not start.
    S3rver();
    ~S3rver();
    S3rver(const S3rver&) = delete;
    S3rver& operator=(const S3rver&) = delete;

    int port() const { return port_; }
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    // A frozen server takes connections into its backlog and answers nothing.
    void freeze(bool frozen);
    // Whether it logged a line holding the text, waiting for it up to ten seconds (a request is
    // logged after its answer has gone out).
    bool logged(const QString& text);
    const QString& output() const { return output_; }

  private:
    QTemporaryDir folder_;
    QProcess process_;
    QString output_;
    int port_ = 0;
};

} // namespace fdx::e2e
