// The room service's byte stream as the room client decodes it: responses and notifications, whole
// or cut into two reads at any point, each handed to a listener that reads every field it carries.
// The first byte of an input chooses the cut; the rest is the stream.

#include "realtime/Client.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/realtime/Recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t streamSize = size - 1;
    const size_t cut = streamSize == 0 ? 0 : data[0] % (streamSize + 1);
    const unsigned char* stream = data + 1;

    Realtime::ClientSettings settings;
    settings.port = 1; // never connected: only the bytes below reach it
    Realtime::Client::initialize("key", "secret", "127.0.0.1", settings);
    Realtime::Client* client = Realtime::Client::getInstance();
    testing_support::Recorder recorder;
    client->setConnectionRequestListener(&recorder);
    client->setRoomRequestListener(&recorder);
    client->setNotificationListener(&recorder);
    client->setZoneRequestListener(&recorder);
    client->setTurnBasedRoomRequestListener(&recorder);
    client->setChatRequestListener(&recorder);
    client->setLobbyRequestListener(&recorder);
    client->setUpdateRequestListener(&recorder);

    client->socketNewMsgCallback(stream, cut);
    client->socketNewMsgCallback(stream + cut, streamSize - cut);
    client->update(1.0F / 60.0F);

    Realtime::Client::terminate();
    Realtime::RealtimeSessionID = 0;
    return 0;
}
