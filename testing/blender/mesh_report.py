# Test support: what Blender makes of mesh files, for the tests of coilgen's meshes. Run as
#   blender -b --factory-startup --python mesh_report.py -- REFERENCE.stl FILE [REFERENCE.stl FILE ...]
# For each FILE (.stl, .glb or .dae), imported alone into an empty scene with the importer's
# defaults, it prints one line "report FILE key=value ...":
#   objects, meshes       the objects in the scene, and those with a mesh
#   faces                 the faces of the meshes
#   off_reference         the farthest that a point in the world lies from the nearest point of
#                         REFERENCE.stl (the same coil's STL, read from the file itself), and
#   reference_off         the farthest that a point of REFERENCE.stl lies from the nearest point
#                         in the world
#   open_edges            edges, between points in the world, that do not have exactly two faces
#   no_area_faces         faces whose area is below 1e-12
#   flipped_by_recalc     faces that Blender's "recalculate outside" turns round
#   volume                the signed volume that Blender measures (points merged where they meet)
#   smooth_faces          faces shaded smooth
#   curved_flat_faces     faces shaded flat although a corner's normal is more than a degree off
#                         the face's: where a tube that should look round looks faceted
#   normal_splits         how many points in the world have 1, 2, 3... distinct normals among their
#                         face corners, normals within a degree of each other being one: "1:900,2:64"
#                         (Blender keeps custom normals to about 1e-4, so no closer test holds)
import math
import struct
import sys
from collections import defaultdict

import bmesh
import bpy
import numpy

# Debian's numpy no longer has numpy.bool, which Blender 3.4's glTF importer uses.
numpy.bool = bool


def stl_points(path):
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<I", data, 80)
    points = set()
    for t in range(count):
        for corner in range(3):
            points.add(struct.unpack_from("<3f", data, 84 + 50 * t + 12 + 12 * corner))
    return list(points)


# Normals within this of each other count as one.
SAME_NORMAL = math.cos(math.radians(1))


def key(p, step=1e-5):
    return tuple(round(c / step) for c in p)


class Nearest:
    """The distance from a point to the nearest of `points`, looked up in cells of `cell`."""

    def __init__(self, points, cell):
        self.cell = cell
        self.cells = defaultdict(list)
        for p in points:
            self.cells[key(p, cell)].append(p)

    def __call__(self, p):
        k = key(p, self.cell)
        best = math.inf
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    for q in self.cells.get((k[0] + dx, k[1] + dy, k[2] + dz), ()):
                        best = min(best, math.dist(p, q))
        return best


def distinct_normals(normals):
    """The normals that are more than a degree apart."""
    kept = []
    for n in normals:
        if all(numpy.dot(n, m) < SAME_NORMAL for m in kept):
            kept.append(n)
    return len(kept)


def import_file(path):
    bpy.ops.wm.read_factory_settings(use_empty=True)
    if path.endswith(".stl"):
        bpy.ops.import_mesh.stl(filepath=path)
    elif path.endswith(".glb"):
        bpy.ops.import_scene.gltf(filepath=path)
    elif path.endswith(".dae"):
        bpy.ops.wm.collada_import(filepath=path)
    else:
        raise ValueError("not a mesh file: " + path)


def report(reference, path):
    import_file(path)
    objects = list(bpy.context.scene.objects)
    meshes = [o for o in objects if o.type == "MESH"]
    out = {"objects": len(objects), "meshes": len(meshes)}
    world = []  # (points, faces as point indices, smooth flags, corner normals) of each mesh
    for o in meshes:
        m = o.data
        m.calc_normals_split()
        points = [tuple(o.matrix_world @ v.co) for v in m.vertices]
        rotation = o.matrix_world.to_3x3()
        normals = [tuple((rotation @ loop.normal).normalized()) for loop in m.loops]
        faces = [(list(p.vertices), list(p.loop_indices), p.use_smooth) for p in m.polygons]
        world.append((points, faces, normals))

    faces = sum(len(f) for _, f, _ in world)
    out["faces"] = faces

    # Where the points lie, against the reference's points, each way.
    reference_points = stl_points(reference)
    world_points = [p for points, _, _ in world for p in points]
    size = max((abs(c) for p in reference_points for c in p), default=1.0)
    to_reference = Nearest(reference_points, 1e-3 * size)
    to_world = Nearest(world_points, 1e-3 * size)

    def farthest(points, nearest):
        off = max((nearest(p) for p in points), default=0.0)
        return "%.3g" % off if off != math.inf else "inf"

    out["off_reference"] = farthest(world_points, to_reference)
    out["reference_off"] = farthest(reference_points, to_world)

    # Edges, areas, shading and normals, between points in the world (a glTF's split vertices
    # are one point).
    edges = defaultdict(int)
    no_area = 0
    smooth = 0
    curved_flat = 0
    normals_at = defaultdict(list)
    for points, mesh_faces, normals in world:
        for vertices, loops, use_smooth in mesh_faces:
            corners = [points[v] for v in vertices]
            ring = [key(c) for c in corners]
            for a, b in zip(ring, ring[1:] + ring[:1]):
                edges[frozenset((a, b))] += 1
            area = numpy.zeros(3)
            for i in range(1, len(corners) - 1):
                u = numpy.subtract(corners[i], corners[0])
                w = numpy.subtract(corners[i + 1], corners[0])
                area += numpy.cross(u, w) / 2
            length = numpy.linalg.norm(area)
            no_area += length < 1e-12
            smooth += bool(use_smooth)
            if not use_smooth and length > 0:
                face = area / length
                curved_flat += any(numpy.dot(normals[l], face) < SAME_NORMAL for l in loops)
            for v, loop in zip(vertices, loops):
                normals_at[key(points[v])].append(normals[loop])
    out["open_edges"] = sum(1 for count in edges.values() if count != 2)
    out["no_area_faces"] = no_area
    out["smooth_faces"] = smooth
    out["curved_flat_faces"] = curved_flat
    splits = defaultdict(int)
    for found in normals_at.values():
        splits[distinct_normals(found)] += 1
    out["normal_splits"] = ",".join("%d:%d" % item for item in sorted(splits.items())) or "-"

    # Blender's own measures, on the points merged where they meet.
    flipped = 0
    volume = 0.0
    for o in meshes:
        bm = bmesh.new()
        bm.from_mesh(o.data)
        bm.transform(o.matrix_world)
        bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-7)
        bm.normal_update()
        before = [f.normal.copy() for f in bm.faces]
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        bm.normal_update()
        flipped += sum(1 for f, n in zip(bm.faces, before) if f.normal.dot(n) < 0)
        volume += bm.calc_volume(signed=True)
        bm.free()
    out["flipped_by_recalc"] = flipped
    out["volume"] = "%.9g" % volume
    return out


def main():
    args = sys.argv[sys.argv.index("--") + 1:]
    for reference, path in zip(args[0::2], args[1::2]):
        fields = report(reference, path)
        print("report " + path + " " + " ".join("%s=%s" % item for item in fields.items()),
              flush=True)


main()
