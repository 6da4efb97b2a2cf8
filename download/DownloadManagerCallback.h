#pragma once

// What a transfer reports back; the scene hears it through the download notifications.
class DownloadManagerCallback {
public:
    virtual ~DownloadManagerCallback() = default;
    virtual void onDownloadFinished() = 0;
    virtual void onDownloadProgressChanged(float fraction, int bytes, int other) = 0;
    virtual void onDownloadFailed() = 0;
    virtual void onDownloadXMLFinished() = 0;
    virtual void onDownloadXMLFailed() = 0;
};
