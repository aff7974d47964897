/*
 * Screens a submission in a fixed order: name and size, then the parsed replay's rules, stages and
 * result. The first check that fails fills in an HTTP status and message and ends the screening. A
 * pack's game is looked up through the caller's packBoards, any other is compared with the board
 * hash that installedStages works out once from the stage files.
 */
#include "board/submission.h"

#include <openssl/evp.h>

#include "board/board_rules.h"
#include "features/replay/replay_recorder.h"
#include "features/scores/score_file.h"
#include "game/lettering.h"

bool validPlayerName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameBytes) return false;
    for (const char c : name) {
        // A byte of a multi-byte UTF-8 character fits none of these ranges, so 16 bytes are also
        // 16 characters.
        const bool kind = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_' || c == '.';
        if (!kind || !letteringDraws(c)) return false;
    }
    return true;
}

ShippedStages installedStages() {
    ShippedStages stages;
    hashStageFiles(stages.fileHashes);
    // Made the same way as the hash screenSubmission takes of a replay's stageHashes: the two must
    // stay alike, or no game of the shipped stages would match.
    stages.board = hashText(stageSetHash(stages.fileHashes, ReplayStageFiles));
    return stages;
}

std::string rulesMismatch(int rules) {
    return "made under rules " + std::to_string(rules) + ", this board plays rules " +
           std::to_string(boardRules());
}

std::string contentHash(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    static const char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0x3f becomes "3f", and SHA-256's 32 bytes become 64
        // characters.
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 15];
    }
    return text;
}

Screening screenSubmission(std::string_view name, std::string_view bytes,
                           const ShippedStages& stages, const PackBoards& packBoards) {
    Screening screening;
    // Board, content hash and end are filled in after the last refusal, so a refused screening
    // carries none of them.
    const auto refuse = [&](int status, std::string message) {
        screening.status = status;
        screening.message = std::move(message);
        return screening;
    };
    if (!validPlayerName(name)) {
        return refuse(400, "the name must be 1 to 16 letters, digits, spaces, '-', '_' or '.'");
    }
    // Comes before readReplay, so the parser is given 262144 bytes at most.
    if (bytes.size() > MaxGameBytes) return refuse(413, "a game is at most 256 KB");
    Replay replay;
    ReplayError error;
    if (!readReplay(bytes, replay, error)) return refuse(422, "MALFORMED " + describe(error));
    if (replay.rules != boardRules()) return refuse(409, rulesMismatch(replay.rules));
    // A pack's game is played on the pack's stages alone, whatever its
    // stages line says.
    const std::string packBoard = replay.pack.empty() ? "" : hashText(replay.packHash);
    if (!packBoard.empty() && !packBoards(packBoard)) {
        return refuse(409, "the pack '" + replay.pack + "' (" + packBoard + ") has no board here");
    }
    if (packBoard.empty() &&
        hashText(stageSetHash(replay.stageHashes, ReplayStageFiles)) != stages.board) {
        return refuse(409, "the game was played on other stages than this board's " + stages.board);
    }
    if (replay.end.result == ReplayResult::Quit) {
        return refuse(422, "a game that was quit does not rank: only a won or lost one");
    }
    screening.board = packBoard.empty() ? stages.board : packBoard;
    screening.contentHash = contentHash(bytes);
    screening.end = replay.end;
    return screening;
}
