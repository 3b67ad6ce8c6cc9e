// RunCoilgen: read the options, place the outputs, generate, inspect the coil, say what the user
// should know of it, make every output's bytes in memory, then write them all or none. A fault
// anywhere ends the run as a TCoilgenError, or a TOutputError of the outputs' files, reported at
// the top.
#include "tools/coilgen/Coilgen.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "coil/CoilGenerator.h"
#include "formats/OutputTable.h"
#include "formats/Version.h"
#include "inspect/CoilInspection.h"
#include "outputs/Outputs.h"
#include "tools/coilgen/CoilReport.h"
#include "tools/coilgen/CoilgenError.h"
#include "tools/coilgen/Options.h"

namespace coil {
namespace {

// Writes `text` to `out`.
void Print(std::ostream& out, const std::string& text) {
  errno = 0;
  out << text << std::flush;
  if (out) return;
  const int error = errno;
  throw TCoilgenError(kExitWriteFailed,
                      std::string("cannot write to standard output") +
                          (error ? std::string(": ") + std::strerror(error) : ""));
}

// What the outputs are made from: the coil as the report found it, its mesh sized by --scale, to
// --height or on the --prim-size, the preview at its size.
TOutputCoil OutputCoil(const TCoilgenOptions& options, const TSPCtrlState& record,
                       const TCoilReport& report) {
  TOutputCoil coil{report.used, options.sizeCode, record,
                   report.grid, options.as,       report.AsLevel()};
  if (report.mesh) {
    coil.mesh = &*report.mesh;
    coil.meshSize = {options.scale, options.height, options.primSize};
  }
  coil.previewWidth = options.previewWidth;
  coil.previewHeight = options.previewHeight;
  return coil;
}

// The run, with its faults raised as TCoilgenError.
int Run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  const TCoilgenOptions options = ParseOptions(args);
  if (options.info != TInfoRequest::None) {
    Print(out, options.info == TInfoRequest::Help
                   ? HelpText()
                   : "coilgen " + std::string(CoilgenVersion()) + "\n");
    return kExitSuccess;
  }

  const std::vector<std::size_t> wanted = WantedOutputs(options);
  std::vector<TOutputRequest> requests;
  for (const std::size_t i : wanted)
    requests.push_back({kOutputKinds[i].option, options.outputs[i]});
  const std::vector<TOutputPlace> places = PlaceOutputs(requests);

  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings = options.settings;
  GenerateCoil(*record, settings, options.sizeCode);
  const TCoilReport report =
      InspectCoil({options.settings, options.sizeCode}, *record, InspectionOf(options));
  ReportCoil(err, options, report);

  const TOutputCoil coil = OutputCoil(options, *record, report);
  std::vector<std::string> bytes;
  for (const std::size_t i : wanted) bytes.push_back(kOutputKinds[i].write(coil));
  WriteOutputs(places, bytes);
  return options.check && report.HasFaults() ? kExitOverlap : kExitSuccess;
}

}  // namespace

int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  try {
    return Run(args, out, err);
  } catch (const TCoilgenError& error) {
    err << kMessagePrefix << error.what() << "\n";
    return error.Status();
  } catch (const TOutputError& error) {
    // Two outputs that name one file are a bad command line; the rest, files that cannot be
    // written.
    err << kMessagePrefix << error.what() << "\n";
    return error.Fault() == TOutputError::TFault::Request ? kExitUsage : kExitWriteFailed;
  } catch (const std::bad_alloc&) {
    err << kMessagePrefix << "out of memory\n";
    return kExitWriteFailed;
  }
}

}  // namespace coil
