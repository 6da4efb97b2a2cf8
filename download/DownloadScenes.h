#pragma once

// Installs the download scene into the scene router as the start scene that fetches the packs.
void RegisterDownloadScenes();
