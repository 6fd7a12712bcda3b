#pragma once
// s3rver, an S3-compatible storage server, on 127.0.0.1 at a port of its choice with a fresh
// folder and the marker bucket, behind a Signature Version 4 checkpoint (tools/node/
// sigv4-verifier.js: AWS's own signer recomputes every request's signature for the account
// S3RVER with the secret S3RVER and answers 403 to a mismatch), since s3rver checks none itself.
// The program uploads to endpoint(), the checkpoint; a test reads back from s3rver directly.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace fdx::e2e {

class S3rver {
  public:
    // The one account the checkpoint lets through.
    static constexpr const char* kAccessKeyId = "S3RVER";
    static constexpr const char* kSecret = "S3RVER";

    // Throws when s3rver or the checkpoint's packages are not installed (scripts/install-npm-deps
    // installs them) or either does not start.
    S3rver();
    ~S3rver();
    S3rver(const S3rver&) = delete;
    S3rver& operator=(const S3rver&) = delete;

    // Where the program sends its uploads: the checkpoint.
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1").arg(checkpointPort_); }
    int checkpointPort() const { return checkpointPort_; }
    // s3rver itself, for reading back what was stored (unsigned requests).
    int storagePort() const { return storagePort_; }
    // A frozen server takes connections into its backlog and answers nothing.
    void freeze(bool frozen);
    // Whether s3rver logged a line holding the text, waiting for it up to ten seconds (a request is
    // logged after its answer has gone out).
    bool logged(const QString& text);
    const QString& output() const { return output_; }
    // Whether the checkpoint logged a line holding the text ("PUT /path passed", "PUT /path 403
    // SignatureDoesNotMatch: ..."), waiting for it up to ten seconds.
    bool checked(const QString& text);
    const QString& checkpointOutput() const { return checkpointOutput_; }

  private:
    QTemporaryDir folder_;
    QProcess process_;
    QString output_;
    int storagePort_ = 0;
    QProcess checkpoint_;
    QString checkpointOutput_;
    int checkpointPort_ = 0;
};

} // namespace fdx::e2e
